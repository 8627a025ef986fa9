#pragma once

// How the customization form draws its entries: each command of the commands list as a small
// picture of its menu entry (a glyph strip, the caption, an arrow for drop-downs and sub-menus),
// and a check box per toolbar. One painter per bar look; the form takes the one that matches
// its manager's bar painter. The painters keep no state: one shared instance per class.

#include "platform/fw/graphics/graphics_objects.h"
#include "platform/win/gdi/gdi_types.h"

#include <QString>

#include <memory>

class TCanvas;
class TqxBarItem;
class TqxBarManager;

class TqxBarCustomizationFormPainter
{
public:
    virtual ~TqxBarCustomizationFormPainter() = default;

    /// The entry of a command: background and strip, glyph, caption, arrow.
    virtual void DrawEntry(TCanvas *ACanvas,
                           const TRect &ARect,
                           TqxBarItem *AItem,
                           const QString &ACaption,
                           bool ASelected) const;
    /// A toolbar's check box in the square ARect.
    virtual void
    DrawToolbarCheckBox(TCanvas *ACanvas, const TRect &ARect, bool AChecked, bool AEnabled) const;
    virtual void DrawEntryFocus(TCanvas *ACanvas, const TRect &ARect, TqxBarItem *AItem) const;
    virtual TColor GetEntryBackColor(bool ASelected, TqxBarItem *AItem) const;
    virtual TColor GetEntryTextColor(bool ASelected) const;
    virtual TColor GetGlyphStripColor(bool AFlag, TqxBarItem *AItem) const
    {
        return GetEntryBackColor(AFlag, AItem);
    }
    virtual Integer GetEntryHeight() const { return 22; }

    /// The entry of an edit or combo command: its caption, then a framed edit box (with a
    /// drop-down button for a combo).
    virtual void DrawEditEntry(TCanvas *ACanvas,
                               const TRect &ARect,
                               TqxBarItem *AItem,
                               bool ASelected,
                               bool AHasButton) const;
    virtual TColor GetEditBackColor() const { return clBtnFace; }
    virtual Integer GetEditButtonWidth() const { return 12; }

    /// The strip (a square of the row's height), the caption and the arrow part of an entry.
    void CalcEntryRects(
        TqxBarItem *AItem, const TRect &ARect, TRect &AStrip, TRect &AText, TRect &AArrow) const;
    static bool HasEntryGlyph(TqxBarItem *AItem);
    static bool HasEntryArrow(TqxBarItem *AItem);

protected:
    // The parts of an edit entry (customization_edit_entry.cpp); each narrows ARect to what is
    // left for the next part.
    virtual void
    DrawEditCaption(TCanvas *ACanvas, TRect &ARect, TqxBarItem *AItem, bool ASelected) const;
    virtual void DrawEditFrame(TCanvas *ACanvas, TRect &ARect, bool ASelected) const;
    virtual void DrawEditBody(TCanvas *ACanvas,
                              const TRect &ARect,
                              TqxBarItem *AItem,
                              bool ASelected,
                              bool AHasButton) const;
    /// Fills behind the caption and draws it; the right edge of what it filled.
    virtual Integer DrawEditCaptionText(TCanvas *ACanvas,
                                        const TRect &ARect,
                                        const QString &AText,
                                        TqxBarItem *AItem,
                                        bool ASelected) const;
    virtual void
    DrawEditContent(TCanvas *ACanvas, const TRect &ARect, TqxBarItem *AItem, bool ASelected) const;
    virtual void
    DrawEditButton(TCanvas *ACanvas, TqxBarItem *AItem, TRect ARect, bool ASelected) const;
    virtual void DrawEntryBackground(TCanvas *ACanvas,
                                     TqxBarItem *AItem,
                                     const TRect &ARect,
                                     const TRect &AStrip,
                                     const TRect &AArrow,
                                     bool ASelected) const;
    virtual void
    DrawDropDownPart(TCanvas *ACanvas, TRect ARect, TqxBarItem *AItem, bool ASelected) const;
    virtual void
    DrawEntryGlyph(TCanvas *ACanvas, const TRect &AStrip, TqxBarItem *AItem, bool ASelected) const;
    void DrawEntryCaption(TCanvas *ACanvas,
                          const TRect &ARect,
                          TqxBarItem *AItem,
                          const QString &ACaption,
                          bool ASelected) const;
    void DrawEntryArrow(TCanvas *ACanvas, Integer X, Integer Y) const;
    /// The item's glyph or image centred in the strip, in the selected look when selected.
    void
    DrawGlyphImage(TCanvas *ACanvas, const TRect &AStrip, TqxBarItem *AItem, bool ASelected) const;
};

class TqxBarCustomizationFormStandardPainter : public TqxBarCustomizationFormPainter
{
public:
    void DrawEntryFocus(TCanvas *ACanvas, const TRect &ARect, TqxBarItem *AItem) const override;
};

class TqxBarCustomizationFormFlatPainter : public TqxBarCustomizationFormPainter
{
public:
    explicit TqxBarCustomizationFormFlatPainter(TqxBarManager *AManager = nullptr)
        : FManager(AManager)
    {}
    void DrawEntry(TCanvas *ACanvas,
                   const TRect &ARect,
                   TqxBarItem *AItem,
                   const QString &ACaption,
                   bool ASelected) const override;
    void DrawEntryFocus(TCanvas *, const TRect &, TqxBarItem *) const override {}
    TColor GetEntryBackColor(bool ASelected, TqxBarItem *AItem) const override;
    TColor GetEntryTextColor(bool ASelected) const override;
    TColor GetGlyphStripColor(bool AFlag, TqxBarItem *AItem) const override;

protected:
    void DrawDropDownPart(TCanvas *ACanvas,
                          TRect ARect,
                          TqxBarItem *AItem,
                          bool ASelected) const override;
    void DrawEntryGlyph(TCanvas *ACanvas,
                        const TRect &AStrip,
                        TqxBarItem *AItem,
                        bool ASelected) const override;
    void DrawEditFrame(TCanvas *ACanvas, TRect &ARect, bool ASelected) const override;
    Integer DrawEditCaptionText(TCanvas *ACanvas,
                                const TRect &ARect,
                                const QString &AText,
                                TqxBarItem *AItem,
                                bool ASelected) const override;
    void
    DrawEditButton(TCanvas *ACanvas, TqxBarItem *AItem, TRect ARect, bool ASelected) const override;
    /// The fill of a selected edit button and the colour of an unselected button's frame.
    virtual TColor EditButtonColor(bool ASelected) const;
    virtual TColor EditButtonFrameColor() const { return clBtnHighlight; }
    TqxBarManager *FManager;
};

class TqxBarCustomizationFormOffice11Painter : public TqxBarCustomizationFormFlatPainter
{
public:
    using TqxBarCustomizationFormFlatPainter::TqxBarCustomizationFormFlatPainter;
    void DrawEntry(TCanvas *ACanvas,
                   const TRect &ARect,
                   TqxBarItem *AItem,
                   const QString &ACaption,
                   bool ASelected) const override;
    TColor GetEntryBackColor(bool ASelected, TqxBarItem *AItem) const override;
    TColor GetEntryTextColor(bool ASelected) const override;

protected:
    void DrawEntryGlyph(TCanvas *ACanvas,
                        const TRect &AStrip,
                        TqxBarItem *AItem,
                        bool ASelected) const override;
    TColor GetEditBackColor() const override;

protected:
    void DrawEntryBackground(TCanvas *ACanvas,
                             TqxBarItem *AItem,
                             const TRect &ARect,
                             const TRect &AStrip,
                             const TRect &AArrow,
                             bool ASelected) const override;
    void DrawEditFrame(TCanvas *ACanvas, TRect &ARect, bool ASelected) const override;
    Integer DrawEditCaptionText(TCanvas *ACanvas,
                                const TRect &ARect,
                                const QString &AText,
                                TqxBarItem *AItem,
                                bool ASelected) const override;
    TColor EditButtonColor(bool ASelected) const override;
    TColor EditButtonFrameColor() const override { return clWindow; }
    void DrawDropDownPart(TCanvas *ACanvas,
                          TRect ARect,
                          TqxBarItem *AItem,
                          bool ASelected) const override;
    /// The menus' glyph-strip gradient over the rectangle.
    static void FillOffice11GlyphStrip(TCanvas *ACanvas, const TRect &ARect);
};

/// The visual-style look: the drop-down part and a selected button's glyph stand on the themed
/// hot toolbar button, and the focus frame leaves the glyph strip out. Without visual styles it
/// draws as the base painter.
class TqxBarCustomizationFormXPPainter : public TqxBarCustomizationFormPainter
{
public:
    void DrawEntryFocus(TCanvas *ACanvas, const TRect &ARect, TqxBarItem *AItem) const override;
    Integer GetEditButtonWidth() const override { return 13; }

protected:
    void DrawEditFrame(TCanvas *ACanvas, TRect &ARect, bool ASelected) const override;
    void DrawEditContent(TCanvas *ACanvas,
                         const TRect &ARect,
                         TqxBarItem *AItem,
                         bool ASelected) const override;
    void
    DrawEditButton(TCanvas *ACanvas, TqxBarItem *AItem, TRect ARect, bool ASelected) const override;
    void DrawDropDownPart(TCanvas *ACanvas,
                          TRect ARect,
                          TqxBarItem *AItem,
                          bool ASelected) const override;
    void DrawEntryGlyph(TCanvas *ACanvas,
                        const TRect &AStrip,
                        TqxBarItem *AItem,
                        bool ASelected) const override;
};

/// The painter for the manager's bar painter: Flat, Office 2003, visual styles or, for every
/// other look, the Standard one. It lives as long as the manager's form keeps it.
std::unique_ptr<TqxBarCustomizationFormPainter> CreateListPainter(TqxBarManager *AManager);
