#pragma once

#include "CodeColorizer.h"
#include "CodeStyleEdit.h"
#include "MainWindow.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lanque::test {

// Types text into a widget through real key events.
void typeInto(QWidget *widget, const QString &text);

// A real main window with its colouriser, shown offscreen, with set.ini in
// a fresh temporary folder (absent unless a test writes it).
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // (Re)creates the window; the code page of the colouriser is a choice.
    void openWindow(const CodePage &page = CodePage::utf8());
    void writeSettings(const std::string &text);
    // Lets the editor paint, which raises its update event and colours.
    void settle();
    // The document as "{style}text" runs, one line per line.
    std::string styled();
    std::string documentUtf8();
    intptr_t send(unsigned message, uintptr_t w = 0, intptr_t l = 0);
    void typeText(const QString &text);

    QTemporaryDir dir_;
    std::unique_ptr<CodeColorizer> colorizer_;
    std::unique_ptr<MainWindow> window_;
    CodeStyleEdit *edit_ = nullptr;
};

} // namespace lanque::test
