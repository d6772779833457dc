#pragma once

#include <QMainWindow>
#include <QString>

namespace lanque {

class CodeColorizer;
class CodeStyleEdit;

// The editor's only window: menu bar, and the code edit box filling the
// area below it. Esc closes it at once, also from inside the edit box.
class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    // settingsPath: the set.ini to read the editor font from.
    MainWindow(CodeColorizer &colorizer, QString settingsPath, QWidget *parent = nullptr);

    CodeStyleEdit *editBox() const { return editBox_; }
    QAction *compileAndRunAction() const { return compileAndRun_; }
    QAction *installToolchainAction() const { return installToolchain_; }

    // Reads set.ini and binds the colouriser to the edit box; runs once,
    // before the window is first shown.
    void OnCreated();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildMenus();
    void placeCentred();

    CodeColorizer &colorizer_;
    QString settingsPath_;
    CodeStyleEdit *editBox_ = nullptr;
    QAction *compileAndRun_ = nullptr;
    QAction *installToolchain_ = nullptr;
};

} // namespace lanque
