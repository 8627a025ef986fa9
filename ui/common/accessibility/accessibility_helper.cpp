/*
 * Answers an accessibility client's questions about one object of the user interface and its
 * children, in the manner of the IAccessible interface. Most requests first clear their outputs,
 * then check that the owner object is still live and that the child and the property asked for
 * exist, and only then call the virtual methods that descendants override. Clients number children
 * from 1, with 0 for the helper itself, while the methods that find or classify children count
 * from 0. A child is either a simple element, answered for by this helper, or has a helper of its
 * own, which is handed out with a reference added.
 */
#include "ui/common/accessibility/accessibility_helper.h"

#include "platform/fw/actions/shortcuts.h"
#include "platform/fw/exceptions.h"
#include "ui/common/core/core_services.h"
#include "ui/common/core/geometry.h"

#include <exception>

TqcAccessibilityHelper::TqcAccessibilityHelper(TObject *AOwnerObject)
    : FOwnerObject(AOwnerObject)
{}

TqcAccessibilityHelper::~TqcAccessibilityHelper() = default;

Integer TqcAccessibilityHelper::Release()
{
    // The count is kept in a local because the field cannot be read once the object has deleted
    // itself.
    const Integer count = --FRefCount;
    if (count == 0) {
        delete this;
    }
    return count;
}

TqcAccessibilityHelper *TqcAccessibilityHelper::GetRootHelper()
{
    TqcAccessibilityHelper *helper = this;
    // Climbs until a helper has no parent; a helper without a parent is its own root.
    while (TqcAccessibilityHelper *parent = helper->GetParentHelper()) {
        helper = parent;
    }
    return helper;
}

bool TqcAccessibilityHelper::IsVisible()
{
    return (GetStateFlags(CHILDID_SELF) & STATE_SYSTEM_INVISIBLE) == 0;
}

// Base answers

bool TqcAccessibilityHelper::IsChildSimpleElement(Integer)
{
    // CheckChildID tests the range first, so a helper with no children never gets here through it.
    // One that reports children has to override this.
    throw EqxException(QString());
}

bool TqcAccessibilityHelper::GetFocusedObject(bool &AIsChild, Integer &AChildIndex)
{
    // By default nothing has the focus, which get_accFocus reports as S_FALSE.
    AIsChild = false;
    AChildIndex = -1;
    return false;
}

Integer TqcAccessibilityHelper::GetChildHelperIndex(TqcAccessibilityHelper *)
{
    // accNavigate asks a parent for this index to move between siblings, so a parent that supports
    // location has to override it.
    throw EqxException(QString());
}

void TqcAccessibilityHelper::GetKeyboardAccessParameters(Integer,
                                                         Word &AShortCut,
                                                         QString &ACaptionWithAccelChars)
{
    // No shortcut and no caption: get_accKeyboardShortcut then answers with an empty text and
    // S_FALSE.
    AShortCut = 0;
    ACaptionWithAccelChars.clear();
}

QString TqcAccessibilityHelper::GetValue(Integer)
{
    // get_accValue checks for aspValue first, so only a descendant that reports that property
    // needs an answer here.
    throw EqxException(QString());
}

Integer TqcAccessibilityHelper::NavigateToChild(Integer, TqcAccessibilityNavigationDirection)
{
    throw EqxException(QString());
}

// Checks

bool TqcAccessibilityHelper::CheckIsOwnerObjectLive(HRESULT &AResult) const
{
    // A request to a helper whose owner is gone ends as S_OK with its outputs left cleared, not as
    // an error. With a live owner AResult is not touched.
    if (!FOwnerObjectLive) {
        AResult = S_OK;
    }
    return FOwnerObjectLive;
}

bool TqcAccessibilityHelper::CheckChildID(const TqcAccVariant &AChild,
                                          Integer &AChildID,
                                          HRESULT &AResult)
{
    // The owner is checked first because the child count and the other virtual answers below may
    // depend on it.
    if (!CheckIsOwnerObjectLive(AResult)) {
        return false;
    }
    if (AChild.IsSelf()) {
        AChildID = CHILDID_SELF;
        return true;
    }
    // The order matters: IsChildSimpleElement is asked only once the number is known to be in
    // range. With 3 children, 3 is checked as index 2, while 4 is refused without asking.
    if (AChild.Kind != TqcAccVariant::vtI4 || AChild.Value < 1
        || AChild.Value > GetChildHelperCount() || !IsChildSimpleElement(AChild.Value - 1)) {
        // A child with a helper of its own is asked through that helper.
        AResult = E_INVALIDARG;
        return false;
    }
    // The child keeps its client number (1 ... count), so that it never reads as the helper
    // itself (0).
    AChildID = AChild.Value;
    return true;
}

void TqcAccessibilityHelper::CheckSimpleChildElementToBeReturned(TqcAccVariant &AChild)
{
    // Expects the helper itself or a child number already known to be in range, since no range is
    // tested here. The helper itself and simple elements stay numbers; another child's number is
    // replaced by its helper.
    if (AChild.Kind != TqcAccVariant::vtI4 || AChild.IsSelf()
        || IsChildSimpleElement(AChild.Value - 1)) {
        return;
    }
    TqcAccessibilityHelper *child = GetChildHelper(AChild.Value - 1);
    AChild = TqcAccVariant{TqcAccVariant::vtDispatch, 0, child};
    if (child != nullptr) {
        // The reference is for the client, which releases it when done.
        child->AddRef();
    }
}

HRESULT TqcAccessibilityHelper::CheckStringToBeReturned(const QString &AText)
{
    // An empty text is no failure, but S_FALSE tells the client that there is nothing to read.
    return AText.isEmpty() ? S_FALSE : S_OK;
}

template<class F>
HRESULT TqcAccessibilityHelper::Guarded(F &&ARequest)
{
    // An exception must not reach the client through an interface call. Outputs keep what they
    // held when it was raised, which is why the requests clear them before coming here.
    try {
        return ARequest();
    } catch (const std::exception &) {
        // The base answers raise for questions only descendants can answer.
        return E_INVALIDARG;
    }
}

template<class F>
HRESULT
TqcAccessibilityHelper::ChildRequest(const TqcAccVariant &AChild, Cardinal ARequired, F &&AAnswer)
{
    return Guarded([&] {
        HRESULT result = S_OK;
        Integer id = 0;
        // CheckChildID has set the result: S_OK when the owner is gone, E_INVALIDARG for a child
        // that cannot be asked here.
        if (!CheckChildID(AChild, id, result)) {
            return result;
        }
        // Zero means that the request needs no property. The flags are read for the child asked
        // about, not for the helper as a whole.
        if (ARequired != 0 && (GetSupportedProperties(id) & ARequired) == 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        return AAnswer(id);
    });
}

// The requests

HRESULT TqcAccessibilityHelper::GetTypeInfoCount(Integer &ACount)
{
    ACount = 0;
    return E_NOTIMPL;
}

HRESULT TqcAccessibilityHelper::get_accParent(TqcAccessibilityHelper *&AParent)
{
    AParent = nullptr;
    return Guarded([&] {
        HRESULT result = S_FALSE;
        if (!CheckIsOwnerObjectLive(result)) {
            return result;
        }
        // Without a platform accessibility service the window's own object cannot be reached:
        // only a parent helper is an answer.
        AParent = GetParentHelper();
        if (AParent == nullptr) {
            // The output is still null here, so the client gets no parent and no reference to
            // release.
            return S_FALSE;
        }
        AParent->AddRef();
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accChildCount(Integer &ACount)
{
    ACount = 0;
    return Guarded([&] {
        HRESULT result = S_OK;
        if (CheckIsOwnerObjectLive(result)) {
            ACount = GetChildHelperCount();
        }
        // S_OK in either case: when the owner is gone the count simply stays 0.
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accChild(const TqcAccVariant &AChild,
                                             TqcAccessibilityHelper *&AResult)
{
    AResult = nullptr;
    return Guarded([&] {
        HRESULT result = S_OK;
        if (!CheckIsOwnerObjectLive(result)) {
            return result;
        }
        // Unlike in CheckChildID, the number 0 for the helper itself is refused: only real
        // children can be fetched.
        if (AChild.Kind != TqcAccVariant::vtI4 || AChild.Value < 1
            || AChild.Value > GetChildHelperCount()) {
            return E_INVALIDARG;
        }
        if (IsChildSimpleElement(AChild.Value - 1)) {
            // A simple element has no object to return. The client goes on asking this helper,
            // passing the child's number.
            return S_FALSE;
        }
        AResult = GetChildHelper(AChild.Value - 1);
        if (AResult != nullptr) {
            AResult->AddRef();
        }
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accName(const TqcAccVariant &AChild, QString &AName)
{
    AName.clear();
    return ChildRequest(AChild, 0, [&](Integer id) {
        AName = GetName(id);
        return CheckStringToBeReturned(AName);
    });
}

HRESULT TqcAccessibilityHelper::get_accValue(const TqcAccVariant &AChild, QString &AValue)
{
    AValue.clear();
    return ChildRequest(AChild, aspValue, [&](Integer id) {
        AValue = GetValue(id);
        // An empty value still gives S_OK, whereas an empty name, description or shortcut gives
        // S_FALSE.
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accDescription(const TqcAccVariant &AChild,
                                                   QString &ADescription)
{
    ADescription.clear();
    return ChildRequest(AChild, aspDescription, [&](Integer id) {
        ADescription = GetDescription(id);
        return CheckStringToBeReturned(ADescription);
    });
}

HRESULT TqcAccessibilityHelper::get_accRole(const TqcAccVariant &AChild, TqcAccVariant &ARole)
{
    ARole = TqcAccVariant{};
    return ChildRequest(AChild, 0, [&](Integer id) {
        ARole = TqcAccVariant::Number(GetRole(id));
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accState(const TqcAccVariant &AChild, TqcAccVariant &AState)
{
    AState = TqcAccVariant{};
    return ChildRequest(AChild, 0, [&](Integer id) {
        AState = TqcAccVariant::Number(static_cast<Integer>(GetStateFlags(id)));
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accHelp(const TqcAccVariant &, QString &AHelp)
{
    AHelp.clear();
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT
TqcAccessibilityHelper::get_accHelpTopic(QString &AHelpFile, const TqcAccVariant &, Integer &ATopic)
{
    AHelpFile.clear();
    ATopic = 0;
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TqcAccessibilityHelper::get_accKeyboardShortcut(const TqcAccVariant &AChild,
                                                        QString &AShortCut)
{
    AShortCut.clear();
    return ChildRequest(AChild, aspKeyboardShortcut, [&](Integer id) {
        Word shortCut = 0;
        QString caption;
        GetKeyboardAccessParameters(id, shortCut, caption);
        // The access key of the caption: the character after a single "&".
        for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
            // A doubled "&" stands for the character itself and is passed over: "A && &b" gives
            // "B". A lone "&" at the very end is never looked at, as nothing follows it.
            if (caption[i] == QLatin1Char('&')) {
                if (caption[i + 1] != QLatin1Char('&')) {
                    AShortCut = caption[i + 1].toUpper();
                    break;
                }
                // Together with the loop's own step this passes both characters of the pair, so
                // the second "&" cannot be taken for the start of an access key.
                ++i;
            }
        }
        // The access key wins; the shortcut is reported only when the caption has none.
        if (AShortCut.isEmpty() && shortCut != 0) {
            AShortCut = ShortCutToText(shortCut);
        }
        return CheckStringToBeReturned(AShortCut);
    });
}

HRESULT TqcAccessibilityHelper::get_accFocus(TqcAccVariant &AFocus)
{
    AFocus = TqcAccVariant{};
    return Guarded([&] {
        HRESULT result = S_OK;
        if (!CheckIsOwnerObjectLive(result)) {
            return result;
        }
        if ((GetSupportedProperties(CHILDID_SELF) & aspFocus) == 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        bool isChild = false;
        Integer index = -1;
        if (!GetFocusedObject(isChild, index)) {
            return S_FALSE;
        }
        // Index 0 becomes child number 1, as 0 would mean the helper itself. The next call
        // replaces the number by the child's own helper if it has one.
        AFocus = TqcAccVariant::Number(isChild ? index + 1 : CHILDID_SELF);
        CheckSimpleChildElementToBeReturned(AFocus);
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::get_accSelection(TqcAccVariant &ASelection)
{
    ASelection = TqcAccVariant{};
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TqcAccessibilityHelper::get_accDefaultAction(const TqcAccVariant &AChild, QString &AAction)
{
    AAction.clear();
    return ChildRequest(AChild, aspDefaultAction, [&](Integer id) {
        AAction = GetDefaultActionDescription(id);
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::accSelect(Integer, const TqcAccVariant &)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TqcAccessibilityHelper::accLocation(
    Integer &ALeft, Integer &ATop, Integer &AWidth, Integer &AHeight, const TqcAccVariant &AChild)
{
    ALeft = ATop = AWidth = AHeight = 0;
    return ChildRequest(AChild, 0, [&](Integer id) {
        // Location is a property of the helper as a whole, so it is asked of the helper itself
        // even for a child. That is why ChildRequest is given no required property.
        if ((GetSupportedProperties(CHILDID_SELF) & aspLocation) == 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        const TRect r = GetScreenRect(id);
        ALeft = r.Left;
        ATop = r.Top;
        AWidth = r.Width();
        AHeight = r.Height();
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::accNavigate(Integer ADirection,
                                            const TqcAccVariant &AStart,
                                            TqcAccVariant &AEnd)
{
    AEnd = TqcAccVariant{};
    return Guarded([&] {
        HRESULT result = S_OK;
        if (!CheckIsOwnerObjectLive(result)) {
            return result;
        }
        const bool located = (GetSupportedProperties(CHILDID_SELF) & aspLocation) != 0;
        if (ADirection == NAVDIR_FIRSTCHILD || ADirection == NAVDIR_LASTCHILD) {
            // The first and last child can be asked only of the helper itself, since its simple
            // elements have no children.
            if (!AStart.IsSelf()) {
                return E_INVALIDARG;
            }
            if (!located) {
                return DISP_E_MEMBERNOTFOUND;
            }
            const Integer count = GetChildHelperCount();
            if (count == 0) {
                return S_FALSE;
            }
            // With 4 children the first is number 1 and the last number 4.
            AEnd = TqcAccVariant::Number(ADirection == NAVDIR_FIRSTCHILD ? 1 : count);
            CheckSimpleChildElementToBeReturned(AEnd);
            return S_OK;
        }
        // A move from the helper itself is a move among its siblings, which only the parent knows.
        // Without a live parent that supports location there is nowhere to go.
        if (AStart.IsSelf()) {
            TqcAccessibilityHelper *parent = GetParentHelper();
            if (parent == nullptr || !parent->OwnerObjectLive()
                || (parent->GetSupportedProperties(CHILDID_SELF) & aspLocation) == 0) {
                return S_FALSE;
            }
            // The parent's index counts from 0: its second child, index 1, starts as number 2.
            // Being above 0, that start makes the parent search its own children, so the request
            // climbs only one level.
            const TqcAccVariant start
                = TqcAccVariant::Number(parent->GetChildHelperIndex(this) + 1);
            const HRESULT answer = parent->accNavigate(ADirection, start, AEnd);
            // An error from the parent concerns a question this client did not ask, so it is
            // reported as no neighbour.
            return answer == S_OK ? S_OK : S_FALSE;
        }
        if (AStart.Kind != TqcAccVariant::vtI4 || AStart.Value < 1
            || AStart.Value > GetChildHelperCount()) {
            return E_INVALIDARG;
        }
        if (!located) {
            return DISP_E_MEMBERNOTFOUND;
        }
        TqcAccessibilityNavigationDirection direction;
        switch (ADirection) {
        case NAVDIR_LEFT:
            direction = andLeft;
            break;
        case NAVDIR_UP:
            direction = andUp;
            break;
        case NAVDIR_RIGHT:
            direction = andRight;
            break;
        case NAVDIR_DOWN:
            direction = andDown;
            break;
        case NAVDIR_PREVIOUS:
            direction = andPrev;
            break;
        case NAVDIR_NEXT:
            direction = andNext;
            break;
        // Other directions are refused before the descendant is asked to navigate.
        default:
            return E_INVALIDARG;
        }
        const Integer current = AStart.Value - 1;
        const Integer next = NavigateToChild(current, direction);
        // Getting the same index back means that there is no neighbour in that direction.
        // Otherwise index 2, say, is returned as child number 3.
        if (next == current) {
            return S_FALSE;
        }
        AEnd = TqcAccVariant::Number(next + 1);
        CheckSimpleChildElementToBeReturned(AEnd);
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::accHitTest(Integer AX, Integer AY, TqcAccVariant &AChild)
{
    AChild = TqcAccVariant{};
    return Guarded([&] {
        HRESULT result = S_OK;
        if (!CheckIsOwnerObjectLive(result)) {
            return result;
        }
        if ((GetSupportedProperties(CHILDID_SELF) & aspLocation) == 0) {
            return DISP_E_MEMBERNOTFOUND;
        }
        // Points outside the helper's screen rectangle are turned away here, so GetHitTest sees
        // only points within it.
        if (!PointInRect(GetScreenRect(CHILDID_SELF), TPoint{AX, AY})) {
            return S_FALSE;
        }
        Integer index = -1;
        switch (GetHitTest(AX, AY, index)) {
        case htrSelf:
            AChild = TqcAccVariant::Number(CHILDID_SELF);
            return S_OK;
        case htrChild:
            // GetHitTest has to set the index along with htrChild: the initial -1 would turn into
            // 0, the helper itself.
            AChild = TqcAccVariant::Number(index + 1);
            CheckSimpleChildElementToBeReturned(AChild);
            return S_OK;
        default:
            return S_FALSE;
        }
    });
}

HRESULT TqcAccessibilityHelper::accDoDefaultAction(const TqcAccVariant &AChild)
{
    // The action runs only where aspDefaultAction is reported, the same condition under which
    // get_accDefaultAction describes it.
    return ChildRequest(AChild, aspDefaultAction, [&](Integer id) {
        DoDefaultAction(id);
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::put_accName(const TqcAccVariant &, const QString &)
{
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT TqcAccessibilityHelper::put_accValue(const TqcAccVariant &AChild, const QString &AValue)
{
    // Writing needs the same aspValue property as reading.
    return ChildRequest(AChild, aspValue, [&](Integer id) {
        SetValue(id, AValue);
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::GetWindow(HWND &AWindow)
{
    AWindow = nullptr;
    return Guarded([&] {
        HRESULT result = S_OK;
        // When the owner is gone the window stays null and the answer is still S_OK.
        if (CheckIsOwnerObjectLive(result)) {
            AWindow = GetOwnerWindow();
        }
        return S_OK;
    });
}

HRESULT TqcAccessibilityHelper::ContextSensitiveHelp(bool)
{
    return S_OK;
}
