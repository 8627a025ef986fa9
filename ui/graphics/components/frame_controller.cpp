/*
 * Keeps one set of colour and frame settings and copies it into the attached controls. A setter
 * stores its value and calls PushToAll, which passes the member to PushToControl for each control,
 * unless FHoldCount shows that updates are held; the last ReleaseUpdates then sends everything.
 * Free notifications keep the control list and the settings-location pointer from outliving what
 * they point to. The reader for old properties feeds the same setters through
 * ReadObsoleteFrameProperty, while TUiRegIniFile only records its values and marks them as
 * changed.
 */
#include "ui/graphics/components/frame_controller.h"

#include "platform/fw/controls/control.h"

#include <algorithm>
#include <array>

// --- TUiOldPropReader ---

QString TUiOldPropReader::ReadIdent()
{
    // Each read consumes a value, so reads must follow the stored order. An exhausted list gives
    // an empty string, which ReadBoolean turns into false and FrameStyleOfIdent into fsNone.
    return FValues.isEmpty() ? QString() : FValues.takeFirst();
}

bool TUiOldPropReader::ReadBoolean()
{
    return ReadIdent().compare(QStringLiteral("True"), Qt::CaseInsensitive) == 0;
}

TFrameStyleEx FrameStyleOfIdent(const QString &Ident)
{
    // The position in this array is cast straight to TFrameStyleEx, so the order must match that
    // enumeration: "fsLowered" is at index 4 and becomes TFrameStyleEx(4).
    static const std::array<const char *, 12> names = {"fsNone",
                                                       "fsFlat",
                                                       "fsGroove",
                                                       "fsBump",
                                                       "fsLowered",
                                                       "fsButtonDown",
                                                       "fsRaised",
                                                       "fsButtonUp",
                                                       "fsStatus",
                                                       "fsPopup",
                                                       "fsFlatBold",
                                                       "fsFlatRounded"};
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (Ident.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0) {
            return TFrameStyleEx(i);
        }
    }
    return fsNone;
}

// --- TUiRegIniFile ---

template<class V>
void TUiRegIniFile::Change(V &Field, const V &Value)
{
    // Writing an equal value leaves FNeedsReload as it was. Only operator== is required of V,
    // which lets sets, strings and enumerations share this.
    if (!(Field == Value)) {
        Field = Value;
        FNeedsReload = true;
    }
}

void TUiRegIniFile::SetPath(const QString &Value)
{
    Change(FPath, Value);
}
void TUiRegIniFile::SetPathType(TUiPathType Value)
{
    Change(FPathType, Value);
}
void TUiRegIniFile::SetRegKey(TUiRegKey Value)
{
    Change(FRegKey, Value);
}
void TUiRegIniFile::SetRegAccess(TUiRegAccess Value)
{
    Change(FRegAccess, Value);
}
void TUiRegIniFile::SetSpecialFolder(TUiSpecialFolder Value)
{
    Change(FSpecialFolder, Value);
}
void TUiRegIniFile::SetFileEncoding(TUiIniFileEncoding Value)
{
    Change(FFileEncoding, Value);
}

// --- TUiFrameController ---

TUiFrameController::TUiFrameController(TComponent *AOwner)
    : TComponent(AOwner)
{}

TUiFrameController::~TUiFrameController() = default;

void TUiFrameController::Loaded()
{
    inherited::Loaded();
    // Setters already push one by one during loading; this full push leaves the controls with the
    // final combination of values.
    RefreshControls();
}

void TUiFrameController::AttachControl(TControl *Control)
{
    if (Control == nullptr) {
        return;
    }
    if (!FControls) {
        // FControls is either null or not empty: it is made with the first control and reset when
        // DetachControl or Notification removes the last. PushToAll relies on this and tests only
        // for null.
        FControls = std::make_unique<std::vector<TControl *>>();
    }
    // A control already in the list is neither added nor written again.
    if (std::find(FControls->begin(), FControls->end(), Control) == FControls->end()) {
        FControls->push_back(Control);
        // A control freed while attached leaves the list instead of staying in it dangling.
        Control->FreeNotification(this);
        PushToControl(Control, fcpAll);
    }
}

// The control keeps the values last written into it; nothing is restored.
void TUiFrameController::DetachControl(TControl *Control)
{
    if (!FControls) {
        return;
    }
    // The free-notice link stays: it is one link for both directions, and the control may have
    // asked for it itself, to hear when the controller goes. A notice about a control that is
    // no longer attached finds nothing to remove.
    std::erase(*FControls, Control);
    if (FControls->empty()) {
        FControls.reset();
    }
}

void TUiFrameController::ReleaseUpdates()
{
    // Holds nest: with a count of 2 the first release only lowers it to 1 and the second pushes. A
    // release without a hold would leave -1, and the next hold would then reach just 0 and hold
    // nothing, so the count is put back to 0.
    if (--FHoldCount <= 0) {
        FHoldCount = 0;
        PushToAll(fcpAll);
    }
}

TUiFrameControllerNotifications TUiFrameController::ControlNotifications(TControl *Control) const
{
    if (auto *framed = dynamic_cast<IUiFramedControl *>(Control)) {
        return framed->FrameControllerNotifications();
    }
    // Also the answer for a null control, since the cast then gives null. For an unframed control
    // PushToControl still writes only the two colour members.
    return AllFrameControllerNotifications;
}

void TUiFrameController::PushToAll(TUiFrameControllerProperty Member)
{
    // A change made while held stays in its field and is not queued; the full push at the release
    // makes up for it.
    if (FHoldCount > 0 || !FControls) {
        return;
    }
    // A copy: a control may detach itself while it is being written.
    const std::vector<TControl *> controls = *FControls;
    for (TControl *control : controls) {
        PushToControl(control, Member);
    }
}

void TUiFrameController::PushToControl(TControl *Control, TUiFrameControllerProperty Member)
{
    if (Control == nullptr) {
        return;
    }
    // This interface takes precedence over IUiFramedControl. Such a control gets one call whatever
    // Member is, so even a full push notifies it once, and its notification set is not consulted.
    if (auto *notify = dynamic_cast<IUiFrameControllerNotify *>(Control)) {
        notify->FrameControllerChanged();
        return;
    }
    const TUiFrameControllerNotifications wanted = ControlNotifications(Control);
    auto *framed = dynamic_cast<IUiFramedControl *>(Control);
    // Writes one member: the control's own set filters first, then the value goes through the
    // framed interface or, for a plain control, directly into one of the two colour properties.
    const auto write = [&](TUiFrameControllerProperty m) {
        if (!wanted.Contains(m)) {
            return;
        }
        if (framed != nullptr) {
            framed->TakeFrameProperty(m, *this);
        } else if (m == fcpColor) {
            // Every control has these two; the other members need a framed control.
            Control->SetColor(FColor);
        } else if (m == fcpParentColor) {
            Control->SetParentColor(FParentColor);
        }
    };
    if (Member != fcpAll) {
        write(Member);
        return;
    }
    // A full push settles the parent colour first and sends the colour only when the parent's is
    // not in use, so that an explicit colour does not compete with the inherited one.
    write(fcpParentColor);
    if (!FParentColor) {
        write(fcpColor);
    }
    // The other fourteen members. Hot tracking comes before sides and visibility, so a control
    // whose hot-track setter changes those two, as SetFrameHotTrack does here, ends with the
    // controller's own values. A new member must be added here as well, or full pushes will miss
    // it.
    for (TUiFrameControllerProperty m : {fcpDisabledColor,
                                         fcpReadOnlyColor,
                                         fcpReadOnlyColorOnFocus,
                                         fcpFocusColor,
                                         fcpFlatButtonColor,
                                         fcpFlatButtons,
                                         fcpFrameColor,
                                         fcpFrameHotColor,
                                         fcpFrameHotTrack,
                                         fcpFrameHotStyle,
                                         fcpFrameSides,
                                         fcpFrameStyle,
                                         fcpFrameVisible,
                                         fcpFramingPreference}) {
        write(m);
    }
}

template<class V>
void TUiFrameController::Change(V &Field, const V &Value, TUiFrameControllerProperty Member)
{
    if (Field == Value) {
        return;
    }
    // The field must be set before the push, because framed controls get the controller itself and
    // read the value from it.
    Field = Value;
    PushToAll(Member);
}

void TUiFrameController::SetColor(TColor Value)
{
    if (FColor == Value) {
        return;
    }
    // The focus colour follows the colour for as long as the two are equal, so this comparison
    // must come before FColor is overwritten. Both start as clWindow, and SetColor(clBtnFace)
    // changes both fields; once SetFocusColor has set a different value, it stays.
    if (FFocusColor == FColor) {
        FFocusColor = Value;
    }
    FColor = Value;
    // Choosing a colour ends the use of the parent's, which also makes IsColorStored true.
    FParentColor = false;
    PushToAll(fcpColor);
}

void TUiFrameController::SetParentColor(bool Value)
{
    if (FParentColor == Value) {
        return;
    }
    FParentColor = Value;
    PushToAll(fcpParentColor);
    // While the parent colour was in use, full pushes left the colour out, so it is sent now,
    // after the parent-colour member as in a full push.
    if (!Value) {
        PushToAll(fcpColor);
    }
}

void TUiFrameController::SetFrameHotTrack(bool Value)
{
    if (FFrameHotTrack == Value) {
        return;
    }
    FFrameHotTrack = Value;
    // Hot tracking needs a visible frame, so turning it on shows one on all sides; turning it off
    // leaves both settings alone. During loading the sides are not touched, because that would
    // overwrite a FrameSides value already read from the form.
    if (Value) {
        SetFrameVisible(true);
        if (!IsLoading()) {
            SetFrameSides(AllSides);
        }
    }
    PushToAll(fcpFrameHotTrack);
}

void TUiFrameController::SetFlatButtonColor(TColor Value)
{
    Change(FFlatButtonColor, Value, fcpFlatButtonColor);
}
void TUiFrameController::SetFlatButtons(bool Value)
{
    Change(FFlatButtons, Value, fcpFlatButtons);
}
void TUiFrameController::SetDisabledColor(TColor Value)
{
    Change(FDisabledColor, Value, fcpDisabledColor);
}
void TUiFrameController::SetReadOnlyColor(TColor Value)
{
    Change(FReadOnlyColor, Value, fcpReadOnlyColor);
}
void TUiFrameController::SetReadOnlyColorOnFocus(bool Value)
{
    Change(FReadOnlyColorOnFocus, Value, fcpReadOnlyColorOnFocus);
}
void TUiFrameController::SetFocusColor(TColor Value)
{
    Change(FFocusColor, Value, fcpFocusColor);
}
void TUiFrameController::SetFrameColor(TColor Value)
{
    Change(FFrameColor, Value, fcpFrameColor);
}
void TUiFrameController::SetFrameHotColor(TColor Value)
{
    Change(FFrameHotColor, Value, fcpFrameHotColor);
}
void TUiFrameController::SetFrameHotStyle(TFrameStyle Value)
{
    Change(FFrameHotStyle, Value, fcpFrameHotStyle);
}
void TUiFrameController::SetFrameSides(TSides Value)
{
    Change(FFrameSides, Value, fcpFrameSides);
}
void TUiFrameController::SetFrameStyle(TFrameStyle Value)
{
    Change(FFrameStyle, Value, fcpFrameStyle);
}
void TUiFrameController::SetFrameVisible(bool Value)
{
    Change(FFrameVisible, Value, fcpFrameVisible);
}
void TUiFrameController::SetFramingPreference(TFramingPreference Value)
{
    Change(FFramingPreference, Value, fcpFramingPreference);
}

void TUiFrameController::SetRegIniFile(TUiRegIniFile *Value)
{
    if (FRegIniFile == Value) {
        return;
    }
    // The component is referenced, not owned. The notification request moves with the pointer from
    // the old component to the new one, and Notification clears the pointer if the component is
    // freed first.
    if (FRegIniFile != nullptr) {
        FRegIniFile->RemoveFreeNotification(this);
    }
    FRegIniFile = Value;
    if (FRegIniFile != nullptr) {
        FRegIniFile->FreeNotification(this);
    }
}

void TUiFrameController::Notification(TComponent *AComponent, TOperation Operation)
{
    inherited::Notification(AComponent, Operation);
    if (Operation != opRemove) {
        return;
    }
    if (AComponent == FRegIniFile) {
        FRegIniFile = nullptr;
    }
    // The component is being removed, so it is only compared by address and no control method is
    // called on it.
    if (FControls
        && std::find(FControls->begin(), FControls->end(), AComponent) != FControls->end()) {
        std::erase(*FControls, AComponent);
        if (FControls->empty()) {
            FControls.reset();
        }
    }
}

void TUiFrameController::Assign(TPersistent *Source)
{
    auto *other = dynamic_cast<TUiFrameController *>(Source);
    if (other == nullptr) {
        inherited::Assign(Source);
        return;
    }
    // With updates held, the setters below change only fields, and the controls get one full push
    // at the end instead of one for each difference.
    HoldUpdates();
    // The order matters because some setters change other fields. SetColor clears the
    // parent-colour flag and can move the focus colour, so those two are set after it.
    // SetFrameHotTrack can force the frame visible on all sides, so sides and visibility follow
    // it: a source with hot tracking on and only some sides keeps exactly those sides. The
    // attached controls and the settings-location component are not copied.
    SetColor(other->FColor);
    SetParentColor(other->FParentColor);
    SetFlatButtonColor(other->FFlatButtonColor);
    SetFlatButtons(other->FFlatButtons);
    SetDisabledColor(other->FDisabledColor);
    SetReadOnlyColor(other->FReadOnlyColor);
    SetReadOnlyColorOnFocus(other->FReadOnlyColorOnFocus);
    SetFocusColor(other->FFocusColor);
    SetFrameColor(other->FFrameColor);
    SetFrameHotColor(other->FFrameHotColor);
    SetFrameHotTrack(other->FFrameHotTrack);
    SetFrameHotStyle(other->FFrameHotStyle);
    SetFrameSides(other->FFrameSides);
    SetFrameStyle(other->FFrameStyle);
    SetFrameVisible(other->FFrameVisible);
    SetFramingPreference(other->FFramingPreference);
    ReleaseUpdates();
}
