// The hint-font substitution over a tree of controls.

#include "program/shared/form_fonts.h"

#include "platform/win/replaceable_service.h"
#include "program/shared/screen_services.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

class TFontScreen : public TAppScreen
{
public:
    explicit TFontScreen(QStringList Installed)
        : FFonts(std::move(Installed))
    {}
    QStringList Fonts() override { return FFonts; }

private:
    QStringList FFonts;
    TServiceScope<TAppScreen> FInstalled{&SetAppScreen, *this};
};

class TNode : public IFontedControl
{
public:
    TNode(QString Font, bool Windowed)
        : FFont(std::move(Font))
        , FWindowed(Windowed)
    {}

    TNode *Add(QString Font, bool Windowed)
    {
        FChildren.push_back(std::make_unique<TNode>(std::move(Font), Windowed));
        return FChildren.back().get();
    }

    QString FontName() const override { return FFont; }
    void SetFontName(const QString &Name) override { FFont = Name; }
    bool IsWindowed() const override { return FWindowed; }
    Integer ChildCount() const override { return static_cast<Integer>(FChildren.size()); }
    IFontedControl *Child(Integer Index) const override { return FChildren.at(Index).get(); }

private:
    QString FFont;
    bool FWindowed;
    std::vector<std::unique_ptr<TNode>> FChildren;
};

/// A form with a label, an edit in another font, and a panel holding a button and a group box
/// with a check box; a label of the panel is not windowed and holds nothing.
struct TDialogTree
{
    TDialogTree()
    {
        Label = Form.Add(u"Tahoma"_s, false);
        Edit = Form.Add(u"Courier New"_s, true);
        Panel = Form.Add(u"Tahoma"_s, true);
        Button = Panel->Add(u"Tahoma"_s, true);
        Group = Panel->Add(u"Arial"_s, true);
        Check = Group->Add(u"Tahoma"_s, true);
        Caseless = Group->Add(u"tahoma"_s, false);
    }

    TNode Form{u"Tahoma"_s, true};
    TNode *Label, *Edit, *Panel, *Button, *Group, *Check, *Caseless;
};

TEST(FormFonts, ReplacesTheOldFontThroughTheWholeTree)
{
    TFontScreen screen({u"Arial"_s, u"Segoe UI"_s, u"Tahoma"_s});
    TDialogTree form;
    ReplaceFormFont(&form.Form, u"Tahoma"_s, u"segoe ui"_s);
    // The form's own font is its caller's business; its controls change at every depth.
    EXPECT_EQ(form.Form.FontName(), u"Tahoma"_s);
    EXPECT_EQ(form.Label->FontName(), u"segoe ui"_s);
    EXPECT_EQ(form.Panel->FontName(), u"segoe ui"_s);
    EXPECT_EQ(form.Button->FontName(), u"segoe ui"_s);
    EXPECT_EQ(form.Check->FontName(), u"segoe ui"_s);
    // Other fonts, and the old name in another case, stay.
    EXPECT_EQ(form.Edit->FontName(), u"Courier New"_s);
    EXPECT_EQ(form.Group->FontName(), u"Arial"_s);
    EXPECT_EQ(form.Caseless->FontName(), u"tahoma"_s);
}

TEST(FormFonts, NothingChangesUnlessTheNewFontIsInstalledAndDifferent)
{
    const struct
    {
        const char *Name;
        QStringList Installed;
        QString NewName;
    } cases[] = {
        {"not installed", {u"Arial"_s, u"Tahoma"_s}, u"Segoe UI"_s},
        {"the same font", {u"Tahoma"_s, u"Segoe UI"_s}, u"Tahoma"_s},
        {"no fonts known", {}, u"Segoe UI"_s},
    };
    for (const auto &c : cases) {
        TFontScreen screen(c.Installed);
        TDialogTree form;
        ReplaceFormFont(&form.Form, u"Tahoma"_s, c.NewName);
        EXPECT_EQ(form.Label->FontName(), u"Tahoma"_s) << c.Name;
        EXPECT_EQ(form.Check->FontName(), u"Tahoma"_s) << c.Name;
    }
    ReplaceFormFont(nullptr, u"Tahoma"_s, u"Segoe UI"_s);
}

TEST(FormFonts, HintFontIsTheSystemsStatusFont)
{
    EXPECT_EQ(HintFontName(), u"Segoe UI"_s);
}

} // namespace
