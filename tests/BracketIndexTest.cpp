#include "EditorFixture.h"

#include "BracketEdits.h"
#include "BracketIndex.h"

using namespace lanque;
using namespace lanque::test;

namespace {

// The index of a real window's editor, kept up to date with its edits while
// the window colours them, against a plain scan of the whole document.
class BracketIndexEdits : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        openWindow();
        link_ = edit_->link();
        QObject::connect(edit_, &CodeStyleEdit::textModified, edit_,
                         [this](int p, int t, int l, int n) { index_.notifyModified(p, t, l, n); });
    }

    EditorLink link_;
    BracketIndex index_{link_};
};

TEST_F(BracketIndexEdits, PartnersMatchAPlainScanThroughRandomEdits)
{
    for (unsigned seed : {1u, 2u, 3u})
        EXPECT_EQ(partnerMismatchThroughEdits(link_, index_, seed, [this] { settle(); }), "") << "seed " << seed;
}

} // namespace
