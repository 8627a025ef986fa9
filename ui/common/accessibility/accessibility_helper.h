#pragma once

// The accessibility object of one element of a library control. Helpers form a tree through
// their parent and child operations; the bar library and the navigation bar derive their helpers
// from this base and walk the tree for keyboard navigation and key tips. Each helper also answers
// the accessibility requests of assistive clients (the IAccessible calls) with the codes those
// clients expect, from its overridable operations. No platform accessibility service is bound
// here, so the calls are plain C++ methods.

#include "platform/fw/object.h"
#include "platform/win/gdi/stand_ins.h"
#include "platform/win/messages.h"

#include <QString>

inline constexpr HRESULT S_FALSE = 1;
inline constexpr HRESULT E_NOTIMPL = static_cast<HRESULT>(0x80004001);
inline constexpr HRESULT E_INVALIDARG = static_cast<HRESULT>(0x80070057);
inline constexpr HRESULT DISP_E_MEMBERNOTFOUND = static_cast<HRESULT>(0x80020003);

inline constexpr Integer CHILDID_SELF = 0;
inline constexpr Cardinal STATE_SYSTEM_INVISIBLE = 0x8000;

enum TqcNavigationDirection : Integer {
    NAVDIR_UP = 1,
    NAVDIR_DOWN = 2,
    NAVDIR_LEFT = 3,
    NAVDIR_RIGHT = 4,
    NAVDIR_NEXT = 5,
    NAVDIR_PREVIOUS = 6,
    NAVDIR_FIRSTCHILD = 7,
    NAVDIR_LASTCHILD = 8
};

/// Directions given to NavigateToChild.
enum TqcAccessibilityNavigationDirection : Integer {
    andLeft,
    andUp,
    andRight,
    andDown,
    andPrev,
    andNext
};

/// Supported properties (GetSupportedProperties).
enum : Cardinal {
    aspDefaultAction = 1,
    aspDescription = 2,
    aspFocus = 4,
    aspLocation = 8,
    aspKeyboardShortcut = 16,
    aspValue = 32
};

class TqcAccessibilityHelper;

/// A child identifier or answer: nothing, a number, or another helper.
struct TqcAccVariant
{
    enum TKind { vtEmpty, vtI4, vtDispatch };
    TKind Kind = vtEmpty;
    Integer Value = 0;
    TqcAccessibilityHelper *Dispatch = nullptr;

    static TqcAccVariant Number(Integer AValue) { return TqcAccVariant{vtI4, AValue, nullptr}; }
    bool IsSelf() const { return Kind == vtI4 && Value == CHILDID_SELF; }
};

/// Results of GetHitTest.
enum TqcHitTestResult : Integer { htrNothing, htrSelf, htrChild };

class TqcAccessibilityHelper : public TObject
{
    FW_CLASS(TqcAccessibilityHelper, TObject)

public:
    using TConstructorArgs = TCtorArgs<TObject *>;
    explicit TqcAccessibilityHelper(TObject *AOwnerObject);
    ~TqcAccessibilityHelper() override;

    /// The count of references clients hold; the helper frees itself when it drops to 0.
    Integer AddRef() { return ++FRefCount; }
    Integer Release();

    TqcAccessibilityHelper *GetHelper() { return this; }
    TqcAccessibilityHelper *GetRootHelper();
    bool IsVisible();
    bool OwnerObjectLive() const { return FOwnerObjectLive; }
    /// The element this helper describes (gone once the owner object is not live).
    TObject *OwnerObject() const { return FOwnerObject; }

    // Overridable answers.
    virtual void DetachOwnerObject() { FOwnerObjectLive = false; }
    virtual bool IsChildSimpleElement(Integer AIndex);
    virtual void DoDefaultAction(Integer) {}
    virtual bool GetFocusedObject(bool &AIsChild, Integer &AChildIndex);
    virtual TqcAccessibilityHelper *GetChildHelper(Integer) { return nullptr; }
    virtual Integer GetChildHelperCount() { return 0; }
    virtual Integer GetChildHelperIndex(TqcAccessibilityHelper *AChild);
    virtual QString GetDefaultActionDescription(Integer) { return {}; }
    virtual QString GetDescription(Integer) { return {}; }
    virtual TqcHitTestResult GetHitTest(Integer, Integer, Integer &) { return htrNothing; }
    virtual void
    GetKeyboardAccessParameters(Integer, Word &AShortCut, QString &ACaptionWithAccelChars);
    virtual QString GetName(Integer) { return {}; }
    virtual HWND GetOwnerWindow() { return nullptr; }
    virtual TqcAccessibilityHelper *GetParentHelper() { return nullptr; }
    virtual Integer GetRole(Integer) { return 0; }
    virtual TRect GetScreenRect(Integer) { return TRect{0, 0, 0, 0}; }
    virtual bool IsSelectable() { return false; }
    virtual Cardinal GetStateFlags(Integer) { return 0; }
    virtual Cardinal GetSupportedProperties(Integer) { return 0; }
    virtual QString GetValue(Integer AChildID);
    virtual Integer NavigateToChild(Integer ACurrentChildIndex,
                                    TqcAccessibilityNavigationDirection ADirection);
    virtual void SetValue(Integer, const QString &) {}

    // The accessibility requests. Outputs are cleared first; nothing escapes as an exception.
    HRESULT GetTypeInfoCount(Integer &ACount);
    HRESULT get_accParent(TqcAccessibilityHelper *&AParent);
    HRESULT get_accChildCount(Integer &ACount);
    HRESULT get_accChild(const TqcAccVariant &AChild, TqcAccessibilityHelper *&AResult);
    HRESULT get_accName(const TqcAccVariant &AChild, QString &AName);
    HRESULT get_accValue(const TqcAccVariant &AChild, QString &AValue);
    HRESULT get_accDescription(const TqcAccVariant &AChild, QString &ADescription);
    HRESULT get_accRole(const TqcAccVariant &AChild, TqcAccVariant &ARole);
    HRESULT get_accState(const TqcAccVariant &AChild, TqcAccVariant &AState);
    HRESULT get_accHelp(const TqcAccVariant &AChild, QString &AHelp);
    HRESULT get_accHelpTopic(QString &AHelpFile, const TqcAccVariant &AChild, Integer &ATopic);
    HRESULT get_accKeyboardShortcut(const TqcAccVariant &AChild, QString &AShortCut);
    HRESULT get_accFocus(TqcAccVariant &AFocus);
    HRESULT get_accSelection(TqcAccVariant &ASelection);
    HRESULT get_accDefaultAction(const TqcAccVariant &AChild, QString &AAction);
    HRESULT accSelect(Integer AFlags, const TqcAccVariant &AChild);
    HRESULT accLocation(Integer &ALeft,
                        Integer &ATop,
                        Integer &AWidth,
                        Integer &AHeight,
                        const TqcAccVariant &AChild);
    HRESULT accNavigate(Integer ADirection, const TqcAccVariant &AStart, TqcAccVariant &AEnd);
    HRESULT accHitTest(Integer AX, Integer AY, TqcAccVariant &AChild);
    HRESULT accDoDefaultAction(const TqcAccVariant &AChild);
    HRESULT put_accName(const TqcAccVariant &AChild, const QString &AName);
    HRESULT put_accValue(const TqcAccVariant &AChild, const QString &AValue);
    HRESULT GetWindow(HWND &AWindow);
    HRESULT ContextSensitiveHelp(bool AEnterMode);

protected:
    bool CheckIsOwnerObjectLive(HRESULT &AResult) const;
    bool CheckChildID(const TqcAccVariant &AChild, Integer &AChildID, HRESULT &AResult);
    void CheckSimpleChildElementToBeReturned(TqcAccVariant &AChild);
    static HRESULT CheckStringToBeReturned(const QString &AText);

private:
    /// Runs a request; an exception of an answer becomes E_INVALIDARG.
    template<class F>
    HRESULT Guarded(F &&ARequest);
    /// Runs a request about a child: checked, and only with the required property (0: any).
    template<class F>
    HRESULT ChildRequest(const TqcAccVariant &AChild, Cardinal ARequired, F &&AAnswer);

    bool FOwnerObjectLive = true;
    TObject *FOwnerObject;
    Integer FRefCount = 0;
};
