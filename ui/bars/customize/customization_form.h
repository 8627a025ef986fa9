#pragma once

// The customization form: the one window of the process in which the user rearranges the
// command bars of one manager while it customizes. The base keeps the form single, opens and
// closes it with the manager's customizing mode (either side may end it; neither runs twice),
// hooks the manager's bars and items changes and gives them back, and keeps its three lists
// (toolbars, categories, commands) in step with the model and with the run-time selection.
// The Customize dialog (customize_dialog.h) supplies the list boxes, pages and options.

#include "platform/fw/forms/forms.h"
#include "ui/bars/base/bar_designer.h"
#include "ui/bars/customize/run_time_selection.h"
#include "ui/common/core/lists_and_registries.h"

#include <memory>
#include <vector>

class TCustomListBox;
class TqxBar;
class TqxBarCustomizationFormPainter;
class TqxBarItem;
class TqxBarManager;

class TqxBarCustomCustomizationForm;

/// Drives one list box of the form: fills its rows from the model, rewrites a row, selects the
/// rows from the selection and enables the list's commands.
class TqxBarCustomizationFormListBoxHelper
{
public:
    TqxBarCustomizationFormListBoxHelper(TqxBarCustomCustomizationForm *AForm,
                                         TCustomListBox *AList);
    virtual ~TqxBarCustomizationFormListBoxHelper() = default;
    TqxBarCustomizationFormListBoxHelper(const TqxBarCustomizationFormListBoxHelper &) = delete;
    TqxBarCustomizationFormListBoxHelper &operator=(const TqxBarCustomizationFormListBoxHelper &)
        = delete;

    TCustomListBox *ListBox() const { return FListBox; }
    TqxBarCustomizationFormListBoxHelper *Next = nullptr;
    virtual void Fill() = 0;
    /// The object's row shows its new text.
    virtual void RewriteRow(TObject *AObject, Integer ARow);
    virtual void UpdateEvents() {}
    /// Selects the rows itself instead of from the bars' selection; false: the form does.
    virtual bool SynchronizeSelection() { return false; }

protected:
    TqxBarCustomCustomizationForm *FForm;
    TCustomListBox *FListBox;
};

class TqxBarCustomCustomizationForm : public TForm
{
    FW_CLASS(TqxBarCustomCustomizationForm, TForm)

public:
    explicit TqxBarCustomCustomizationForm(TqxBarManager *AManager);
    ~TqxBarCustomCustomizationForm() override;

    TqxBarManager *BarManager() const { return FBarManager; }
    TqxBarRunTimeSelectionController *SelectionController() const { return FSelection.get(); }
    const TqxBarCustomizationFormPainter *ListPainter() const { return FListPainter.get(); }

    virtual TCustomListBox *GetBarList() const = 0;
    virtual TCustomListBox *GetCategoryList() const = 0;
    virtual TCustomListBox *GetCommandList() const = 0;
    /// The toolbar of a row of the toolbars list (null outside the rows).
    TqxBar *GetBarAt(Integer AIndex) const;
    /// The commands list's colour: the window colour in the flat look, else the button face.
    TColor GetCommandListColor() const;
    /// The toolbars' and categories' lists' colour and text colour: the window's, or under the
    /// look-and-feel style the look and feel's content colours where its painter has them.
    void GetListColors(TColor &AColor, TColor &AFontColor) const;
    /// The entry painter for the manager's bar painter, made anew for its current look.
    virtual std::unique_ptr<TqxBarCustomizationFormPainter> GetListPainterClass() const;
    virtual void SynchronizeAllLists();
    /// The options, the lists and their colours, and the entry painter follow the manager.
    virtual void RefreshAll();
    virtual void RefreshOptions() {}
    virtual void RefreshHelpButton() {}
    /// The help button: the manager reports the click, except while it is designed.
    virtual void ShowHelp();
    virtual void DisplayDescription(const QString &AText) { Q_UNUSED(AText) }
    virtual void SelectPage(Integer AIndex) = 0;
    virtual void ShowCommandsPage() = 0;
    virtual void UpdateToolbarActions() {}
    virtual void UpdateCommandActions() {}

    /// Action 1 with an object rewrites that object's row; anything else refills the list.
    /// Either way the first selected row is scrolled into view.
    void SynchronizeList(TCustomListBox *AList, TObject *AObject, Integer AAction);
    /// Refills the list once the messages queued now have been handled; requests made until
    /// then are served by the one refill.
    void PostSynchronizeLater(TCustomListBox *AList);
    /// Scrolls the first selected row into view: to the top when it is above the top row, to
    /// the last fully visible row when it is below it.
    void MakeSelectionVisible(TCustomListBox *AList);
    /// The list's selected objects become the selection.
    void SelectionFromList(TCustomListBox *AList);
    /// The list's rows follow the selection.
    void SynchronizeListSelection(TCustomListBox *AList);
    void SelectObjectExclusively(TComponent *AObject);
    /// Whether a row's object is selected: in the run-time selection, or in design mode in
    /// the bars' selection.
    bool IsRowObjectSelected(TObject *AObject) const;
    /// Shows (SWP_SHOWWINDOW) or hides (SWP_HIDEWINDOW) the form with its owner form.
    void FollowOwnerVisibility(UINT AFlags);
    /// The lists that show the bars' selection read it again.
    virtual void DesignerSelectionChanged(TObject *Sender);

protected:
    /// Steps that need the concrete form's lists: called by the concrete constructor once its
    /// controls are made.
    void InitializeForm();
    virtual void InitializeControls() {}
    virtual void CommandsChanged(TObject *Sender, TComponent *AItem, Integer AAction);
    virtual void UnhookManagerEvents();
    void Notification(TComponent *AComponent, TOperation Operation) override;
    void BeforeDestruction() override;
    void DoShow() override;
    void DoHide() override;
    /// The form is sized in height only, never below the height it was built with.
    void WndProc(TMessage &Message) override;
    /// A wheel turn over a list box scrolls it by the system's wheel lines, whichever control
    /// has the focus; true when it did.
    bool ScrollListUnderWheel(const TMessage &Message);
    /// The manager's form is told of this form's activation, so its bars look as active.
    void ForwardActivation(const TMessage &Message);

    TqxBarCustomizationFormListBoxHelper *HelperOf(TCustomListBox *AList) const;
    std::vector<std::unique_ptr<TqxBarCustomizationFormListBoxHelper>> FHelpers;

private:
    void BarsChanged(TObject *Sender, TqxBar *ABar, Integer AAction);
    /// In design mode the list's selected rows become the bars' selection.
    void DesignSelectionFromList(TCustomListBox *AList);
    void FormClose(TObject *Sender, TCloseAction &Action);
    /// Keeps the manager's designer link and what it has selected.
    void SaveDesignerSelection();
    /// The kept selection becomes the manager's designer selection again.
    void RestoreDesignerSelection();
    void EnableDisabledWindows();

    TqxBarManager *FBarManager;
    std::unique_ptr<TqxBarRunTimeSelectionController> FSelection;
    /// The manager's designer link and its selection when the form was made; both are given
    /// back when the form goes.
    IqxBarDesigner *FSavedDesigner = nullptr;
    TqcComponentList FSavedSelection;
    std::unique_ptr<TqxBarCustomizationFormPainter> FListPainter;
    TCustomListBox *FListBeingWrittenBack = nullptr;
    TMethod<void(TObject *, TqxBar *, Integer)> FSavedBarsChange;
    TqcComponentListChangedEvent FSavedItemsChange;
    bool FHooked = false;
    Integer FMinHeight = 0;
    std::vector<HWND> FDisabledWindows;
    std::vector<TqxBarManager *> FManagersWithDisabledBars;
};

/// The form's deferred refresh of a list (the list in wParam).
constexpr UINT qxWM_SYNCHRONIZELATER = 0x8068;

/// The open customization form of any manager, or null.
TqxBarCustomCustomizationForm *GetActiveCustomizationForm();
bool IsCustomizationFormActive();
/// Opens (a second request while one is open is ignored) or closes the form for a manager.
void ShowCustomizationForm(TqxBarManager *AManager, bool AShow);
void RefreshCustomizationForm();
void RefreshCustomizationFormOptions();

/// Makes the concrete customization form; the Customize dialog's unit provides it.
using TqxCustomizationFormFactory = TqxBarCustomCustomizationForm *(*)(TqxBarManager *AManager);
extern TqxCustomizationFormFactory CustomizationFormClass;
