#pragma once

// Two non-visual components: the frame controller, which holds one set of colour and frame
// settings and writes them into every framed control attached to it, and the settings-location
// description (an INI file or a registry key). Also the reader of the obsolete frame properties
// that old forms still carry.

#include "platform/fw/classes.h"
#include "platform/fw/sets.h"
#include "platform/win/colors.h"
#include "ui/graphics/components/frames.h"

#include <QStringList>

#include <memory>
#include <vector>

class TControl;
class TUiFrameController;

enum TUiFrameControllerProperty {
    fcpColor,
    fcpFocusColor,
    fcpDisabledColor,
    fcpReadOnlyColor,
    fcpReadOnlyColorOnFocus,
    fcpParentColor,
    fcpFlatButtonColor,
    fcpFlatButtons,
    fcpFrameColor,
    fcpFrameHotColor,
    fcpFrameHotTrack,
    fcpFrameHotStyle,
    fcpFrameSides,
    fcpFrameStyle,
    fcpFrameVisible,
    fcpFramingPreference,
    fcpAll
};
/// A set of the sixteen members fcpColor .. fcpFramingPreference.
using TUiFrameControllerNotifications = TSet<TUiFrameControllerProperty>;
inline constexpr TUiFrameControllerNotifications AllFrameControllerNotifications
    = TUiFrameControllerNotifications::FromBits(0xFFFF);

/// A control with frame and colour properties a controller can write.
class IUiFramedControl
{
public:
    virtual ~IUiFramedControl() = default;
    /// The members this control takes from its controller.
    virtual TUiFrameControllerNotifications FrameControllerNotifications() const = 0;
    /// Writes the controller's value of one member into the property of the same name; a
    /// control without such a property ignores it.
    virtual void TakeFrameProperty(TUiFrameControllerProperty Member,
                                   const TUiFrameController &Controller)
        = 0;
};

/// A control that reads the controller's settings itself when told they changed, instead of
/// having them written into its properties.
class IUiFrameControllerNotify
{
public:
    virtual ~IUiFrameControllerNotify() = default;
    virtual void FrameControllerChanged() = 0;
};

/// Reads the values of obsolete stored properties (the values as their text, in order).
class TUiOldPropReader : public TObject
{
    FW_CLASS(TUiOldPropReader, TObject)

public:
    explicit TUiOldPropReader(QStringList Values = {})
        : FValues(std::move(Values))
    {}

    QString ReadIdent();
    bool ReadBoolean();
    /// Reads one identifier value and discards it.
    void SkipIdentifier() { (void)ReadIdent(); }

private:
    QStringList FValues;
};

/// The style an identifier names ("fsLowered"); fsNone for an unknown one.
TFrameStyleEx FrameStyleOfIdent(const QString &Ident);

/// Reads the obsolete properties "FrameFlat", "FrameFocusStyle" and "FrameFlatStyle" into
/// the current ones of a framed control or controller; false for any other name.
template<class T>
bool ReadObsoleteFrameProperty(T &Target, const QString &Name, TUiOldPropReader &Reader)
{
    if (Name == QStringLiteral("FrameFlat")) {
        const bool flat = Reader.ReadBoolean();
        Target.SetFrameHotTrack(flat);
        if (flat) {
            Target.SetFrameStyle(fsStatus);
            Target.SetFrameHotStyle(fsLowered);
        }
        return true;
    }
    if (Name == QStringLiteral("FrameFocusStyle")) {
        Target.SetFrameHotStyle(FrameStyleOfIdent(Reader.ReadIdent()));
        return true;
    }
    if (Name == QStringLiteral("FrameFlatStyle")) {
        Reader.SkipIdentifier();
        return true;
    }
    return false;
}

enum TUiPathType { ptIniFile, ptRegistry };
enum TUiRegKey {
    hkeyClassesRoot,
    hkeyCurrentUser,
    hkeyLocalMachine,
    hkeyUsers,
    hkeyPerformanceData,
    hkeyCurrentConfig,
    hkeyDynData
};
enum TUiRegAccessItem {
    keyQueryValue,
    keySetValue,
    keyCreateSubKey,
    keyEnumerateSubKeys,
    keyNotify,
    keyCreateLink,
    keyRead,
    keyWrite,
    keyExecute,
    keyAllAccess
};
using TUiRegAccess = TSet<TUiRegAccessItem>;
enum TUiSpecialFolder {
    sfNone,
    sfUserAppDataRoaming,
    sfUserAppDataLocal,
    sfUserDocuments,
    sfProgramData
};
enum TUiIniFileEncoding { feDefault, feUTF8, feUnicode };

/// Where settings live: an INI file or a registry key. It carries the description only.
class TUiRegIniFile : public TComponent
{
    FW_CLASS(TUiRegIniFile, TComponent)

public:
    explicit TUiRegIniFile(TComponent *AOwner)
        : TComponent(AOwner)
    {}

    const QString &Path() const { return FPath; }
    virtual void SetPath(const QString &Value);
    TUiPathType PathType() const { return FPathType; }
    virtual void SetPathType(TUiPathType Value);
    TUiRegKey RegKey() const { return FRegKey; }
    virtual void SetRegKey(TUiRegKey Value);
    TUiRegAccess RegAccess() const { return FRegAccess; }
    virtual void SetRegAccess(TUiRegAccess Value);
    TUiSpecialFolder SpecialFolder() const { return FSpecialFolder; }
    virtual void SetSpecialFolder(TUiSpecialFolder Value);
    TUiIniFileEncoding FileEncoding() const { return FFileEncoding; }
    virtual void SetFileEncoding(TUiIniFileEncoding Value);
    /// Set by every change of the description (and after construction).
    bool NeedsReload() const { return FNeedsReload; }

private:
    template<class V>
    void Change(V &Field, const V &Value);

    QString FPath;
    TUiPathType FPathType = ptIniFile;
    TUiRegKey FRegKey = hkeyCurrentUser;
    TUiRegAccess FRegAccess{keyAllAccess};
    TUiSpecialFolder FSpecialFolder = sfNone;
    TUiIniFileEncoding FFileEncoding = feDefault;
    bool FNeedsReload = true;
};

class TUiFrameController : public TComponent
{
    FW_CLASS(TUiFrameController, TComponent)

public:
    explicit TUiFrameController(TComponent *AOwner);
    ~TUiFrameController() override;

    void Assign(TPersistent *Source) override;
    void Loaded() override;

    /// Attaches a control (once) and writes every setting into it.
    void AttachControl(TControl *Control);
    void DetachControl(TControl *Control);
    /// Between HoldUpdates and the matching ReleaseUpdates no control is written; the release
    /// writes everything once.
    void HoldUpdates() { ++FHoldCount; }
    void ReleaseUpdates();
    void RefreshControls() { PushToAll(fcpAll); }
    Integer AttachedCount() const { return FControls ? Integer(FControls->size()) : 0; }
    /// The members the control takes (all sixteen for a control that does not say).
    TUiFrameControllerNotifications ControlNotifications(TControl *Control) const;

    virtual void PushToControl(TControl *Control, TUiFrameControllerProperty Member);
    virtual void PushToAll(TUiFrameControllerProperty Member);

    TColor Color() const { return FColor; }
    virtual void SetColor(TColor Value);
    bool ParentColor() const { return FParentColor; }
    virtual void SetParentColor(bool Value);
    TColor FlatButtonColor() const { return FFlatButtonColor; }
    virtual void SetFlatButtonColor(TColor Value);
    bool FlatButtons() const { return FFlatButtons; }
    virtual void SetFlatButtons(bool Value);
    TColor DisabledColor() const { return FDisabledColor; }
    virtual void SetDisabledColor(TColor Value);
    TColor ReadOnlyColor() const { return FReadOnlyColor; }
    virtual void SetReadOnlyColor(TColor Value);
    bool ReadOnlyColorOnFocus() const { return FReadOnlyColorOnFocus; }
    virtual void SetReadOnlyColorOnFocus(bool Value);
    TColor FocusColor() const { return FFocusColor; }
    virtual void SetFocusColor(TColor Value);
    TColor FrameColor() const { return FFrameColor; }
    virtual void SetFrameColor(TColor Value);
    TColor FrameHotColor() const { return FFrameHotColor; }
    virtual void SetFrameHotColor(TColor Value);
    bool FrameHotTrack() const { return FFrameHotTrack; }
    virtual void SetFrameHotTrack(bool Value);
    TFrameStyle FrameHotStyle() const { return FFrameHotStyle; }
    virtual void SetFrameHotStyle(TFrameStyle Value);
    TSides FrameSides() const { return FFrameSides; }
    virtual void SetFrameSides(TSides Value);
    TFrameStyle FrameStyle() const { return FFrameStyle; }
    virtual void SetFrameStyle(TFrameStyle Value);
    bool FrameVisible() const { return FFrameVisible; }
    virtual void SetFrameVisible(bool Value);
    TFramingPreference FramingPreference() const { return FFramingPreference; }
    virtual void SetFramingPreference(TFramingPreference Value);
    TUiRegIniFile *RegIniFile() const { return FRegIniFile; }
    virtual void SetRegIniFile(TUiRegIniFile *Value);

    /// Color is stored with the form only while ParentColor is false.
    bool IsColorStored() const { return !FParentColor; }
    /// Reads an obsolete stored property; false for a name it does not know.
    bool ReadObsoleteProperty(const QString &Name, TUiOldPropReader &Reader)
    {
        return ReadObsoleteFrameProperty(*this, Name, Reader);
    }

protected:
    void Notification(TComponent *AComponent, TOperation Operation) override;

private:
    template<class V>
    void Change(V &Field, const V &Value, TUiFrameControllerProperty Member);

    std::unique_ptr<std::vector<TControl *>> FControls;
    Integer FHoldCount = 0;
    TColor FColor = clWindow;
    bool FParentColor = false;
    TColor FFlatButtonColor = clBtnFace;
    bool FFlatButtons = true;
    TColor FDisabledColor = clBtnFace;
    TColor FReadOnlyColor = clInfoBk;
    bool FReadOnlyColorOnFocus = false;
    TColor FFocusColor = clWindow;
    TColor FFrameColor = clBtnShadow;
    TColor FFrameHotColor = clBtnShadow;
    bool FFrameHotTrack = false;
    TFrameStyle FFrameHotStyle = fsFlatBold;
    TSides FFrameSides = AllSides;
    TFrameStyle FFrameStyle = fsFlat;
    bool FFrameVisible = false;
    TFramingPreference FFramingPreference = fpXPThemes;
    TUiRegIniFile *FRegIniFile = nullptr;
};
