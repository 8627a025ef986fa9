#pragma once

// Views 17 and 18: the navigation pane and the explorer bar drawn from one of three colour
// schemes ("Blue", "Black", "Silver"), each a built-in skin. A painter takes the scheme last
// chosen anywhere in the program when it is made; choosing a scheme on one bar also makes it the
// scheme of bars made later.

#include "ui/navbar/views/skin_based_explorer_bar.h"
#include "ui/navbar/views/skin_based_nav_pane.h"

class TqxNavBarOffice12PainterHelper : public TqxNavBarSkinBasedPainterHelper
{
public:
    using TqxNavBarSkinBasedPainterHelper::TqxNavBarSkinBasedPainterHelper;

    /// "Office12_" and the scheme: the scheme "Blue" loads OFFICE12_BLUE.
    TqxSkinName GetFullSkinName() const override;
    Integer GetSchemeCount() const override;
    TqxSkinName GetSchemeName(Integer AIndex) const override;
    /// Also makes the name the default scheme, even when it is the current one.
    void SetSkinName(const TqxSkinName &AName) override;
};

class TqxNavBarOffice12NavPanePainter : public TqxNavBarSkinBasedNavPanePainter
{
    FW_CLASS(TqxNavBarOffice12NavPanePainter, TqxNavBarSkinBasedNavPanePainter)

public:
    explicit TqxNavBarOffice12NavPanePainter(TqxNavBarBase *ANavBar);

    /// From a painter of this view: its scheme; from any other: the painter's own values.
    void Assign(TPersistent *Source) override;
    TqxSkinName GetDefaultColorSchemeName() const override;

protected:
    std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
    CreatePainterHelper(const TqxSkinName &ASkinName) override;
};

class TqxNavBarOffice12ExplorerBarPainter : public TqxNavBarSkinBasedExplorerBarPainter
{
    FW_CLASS(TqxNavBarOffice12ExplorerBarPainter, TqxNavBarSkinBasedExplorerBarPainter)

public:
    explicit TqxNavBarOffice12ExplorerBarPainter(TqxNavBarBase *ANavBar);
    /// Scroll bars made by this painter draw as plain ones from now on.
    ~TqxNavBarOffice12ExplorerBarPainter() override;

    void Assign(TPersistent *Source) override;
    TqxSkinName GetDefaultColorSchemeName() const override;
    /// Links have no hot, pressed or selected background in this view.
    void DrawLinkSelection(TqxNavBarLinkViewInfo *) override {}
    /// Only the first group's caption is grown by the header element's offsets.
    bool UsesGroupHeaderOffsets(TqxNavBarGroupViewInfo *AGroupInfo) override;
    /// A scroll bar that draws its parts from this painter's skin.
    TqcControlScrollBar *CreateScrollBar() override;
    TClass GetScrollBarClass() const override;
    /// Only a bar this painter made draws with its skin.
    bool CanDrawScrollBar(const TqcScrollBar *ABar) const override;

protected:
    std::unique_ptr<TqxNavBarSkinBasedPainterHelper>
    CreatePainterHelper(const TqxSkinName &ASkinName) override;
    /// Also the bar's scroll bar: its thumb's smallest length comes from the skin.
    void PainterHelperChanged() override;
};

/// The views' default scheme: "Blue" from program start, empty after program end.
void ResetOffice12DefaultScheme();
void ClearOffice12DefaultScheme();
