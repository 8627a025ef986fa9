/*
 * Defines the captions, prompts and messages of the bar library as resource string records and
 * publishes them by name as one product in the shared repository. The table BarStrings pairs each
 * name with the address of its record, and RegisterBarResourceStrings walks it to add the pairs to
 * a product. InitializeBarResourceStrings hands that function to the repository on the first call,
 * and FinalizeBarResourceStrings withdraws the product on the call that balances it. InitCount
 * joins the two, so calls must come in pairs.
 */
#include "ui/bars/base/bar_strings.h"

// The key of the product in the repository. Registering and unregistering both use this constant,
// so the two cannot drift apart.
const QString BarLibraryProductName = QStringLiteral("Mertavo");

// The records live as long as the program, which the table further down relies on: it keeps their
// addresses. A const object at namespace scope is private to its source file unless an extern
// declaration comes first, so a new record needs one to be usable elsewhere.
const TqxResourceString qxSBAR_LOOKUPDIALOGCAPTION{u"Select value"};
const TqxResourceString qxSBAR_LOOKUPDIALOGOK{u"OK"};
const TqxResourceString qxSBAR_LOOKUPDIALOGCANCEL{u"Cancel"};
// The same texts as the lookup dialog's buttons, but separate records with their own names in the
// table. Changing one pair leaves the other as it is.
const TqxResourceString qxSBAR_DIALOGOK{u"OK"};
const TqxResourceString qxSBAR_DIALOGCANCEL{u"Cancel"};
// The suffixes 0 to 15 number the sixteen basic Windows colours, dark ones first: 0 is black, 7
// gray, 8 silver, 9 red and 15 white. The number is what ties a text to its colour here, so
// swapping two texts would put each colour name under the other's number.
const TqxResourceString qxSBAR_COLOR_STR_0{u"Black"};
const TqxResourceString qxSBAR_COLOR_STR_1{u"Maroon"};
const TqxResourceString qxSBAR_COLOR_STR_2{u"Green"};
const TqxResourceString qxSBAR_COLOR_STR_3{u"Olive"};
const TqxResourceString qxSBAR_COLOR_STR_4{u"Navy"};
const TqxResourceString qxSBAR_COLOR_STR_5{u"Purple"};
const TqxResourceString qxSBAR_COLOR_STR_6{u"Teal"};
const TqxResourceString qxSBAR_COLOR_STR_7{u"Gray"};
const TqxResourceString qxSBAR_COLOR_STR_8{u"Silver"};
const TqxResourceString qxSBAR_COLOR_STR_9{u"Red"};
const TqxResourceString qxSBAR_COLOR_STR_10{u"Lime"};
const TqxResourceString qxSBAR_COLOR_STR_11{u"Yellow"};
const TqxResourceString qxSBAR_COLOR_STR_12{u"Blue"};
const TqxResourceString qxSBAR_COLOR_STR_13{u"Fuchsia"};
const TqxResourceString qxSBAR_COLOR_STR_14{u"Aqua"};
const TqxResourceString qxSBAR_COLOR_STR_15{u"White"};
// The brackets set this entry and the next apart from the sixteen colour names above.
const TqxResourceString qxSBAR_COLORAUTOTEXT{u"(automatic)"};
const TqxResourceString qxSBAR_COLORCUSTOMTEXT{u"(custom)"};
const TqxResourceString qxSBAR_DATETODAY{u"Today"};
const TqxResourceString qxSBAR_DATECLEAR{u"Clear"};
const TqxResourceString qxSBAR_DATEDIALOGCAPTION{u"Select the date"};
// Reads the same as the image dialog's caption below, yet each has its own record, so a
// translation can word them differently.
const TqxResourceString qxSBAR_TREEVIEWDIALOGCAPTION{u"Select item"};
const TqxResourceString qxSBAR_IMAGEDIALOGCAPTION{u"Select item"};
const TqxResourceString qxSBAR_IMAGEINDEX{u"Image Index"};
const TqxResourceString qxSBAR_IMAGETEXT{u"Text"};
// Stops in mid-sentence with a blank, so that a name put after it stays a separate word. Trimming
// the text would run the two together.
const TqxResourceString qxSBAR_PLACEFORCONTROL{u"The place for the "};
// The class name is part of the text. Renaming the class does not change it here, nor in the other
// messages that spell out a class.
const TqxResourceString qxSBAR_CANTASSIGNCONTROL{
    u"You cannot assign the same control to more than one TqxBarControlContainerItem"};
const TqxResourceString qxSBAR_QCEDITVALUEDIALOGCAPTION{u"Enter value"};
// The %s takes the toolbar's name, and the quotes around it are already in the text: a toolbar
// called Standard gives "made to the 'Standard' toolbar?". A translation has to keep the one %s.
const TqxResourceString qxSBAR_WANTTORESETTOOLBAR{
    u"Are you sure you want to reset the changes made to the '%s' toolbar?"};
// The compiler joins the adjacent literals into one string, so the blank that ends a piece is what
// separates its last word from the next piece: "restore the " and "default set". The three blanks
// before the closing question belong to the text as well.
const TqxResourceString qxSBAR_WANTTORESETUSAGEDATA{
    u"This will delete the record of the commands you've used in this application and restore the "
    u"default set of visible commands to the menus and toolbars. It will not undo any explicit "
    u"customizations.   Are you sure you want to proceed?"};
const TqxResourceString qxSBAR_BARMANAGERMORETHANONE{
    u"A control should contain only a single TqxBarManager"};
const TqxResourceString qxSBAR_BARMANAGERBADOWNER{
    u"TqxBarManager should have TWinControl as its Owner"};
const TqxResourceString qxSBAR_NOBARMANAGERS{u"There are no TqxBarManagers available"};
// Asks about one toolbar by name. The next text is for a selection of several and has no %s, so it
// takes no argument.
const TqxResourceString qxSBAR_WANTTODELETETOOLBAR{
    u"Are you sure you want to delete the '%s' toolbar?"};
const TqxResourceString qxSBAR_WANTTODELETETOOLBARS{
    u"Are you sure you want to delete selected toolbars?"};
const TqxResourceString qxSBAR_WANTTODELETECATEGORY{
    u"Are you sure you want to delete the '%s' category?"};
// Concerns the commands inside the category, where the question before it concerns the category
// itself. Both take the category's name.
const TqxResourceString qxSBAR_WANTTOCLEARCOMMANDS{
    u"Are you sure you want to delete all commands in the '%s' category?"};
const TqxResourceString qxSBAR_RECURSIVEMENUS{u"You cannot create recursive menus"};
const TqxResourceString qxSBAR_COMMANDNAMECANNOTBEBLANK{
    u"A command name cannot be blank. Please enter a name."};
// The %s takes the name that is already in use, so the user sees which entry was refused.
const TqxResourceString qxSBAR_TOOLBAREXISTS{
    u"A toolbar named '%s' already exists. Type another name."};
const TqxResourceString qxSBAR_RECURSIVEGROUPS{u"You cannot create recursive groups"};
// Two joined literals again: the blank after "want to" keeps it apart from "delete".
const TqxResourceString qxSBAR_WANTTODELETECOMPLEXITEM{
    u"One of the selected objects is an item which has several links. Are you sure you want to "
    u"delete these links?"};
const TqxResourceString qxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON{
    u"You can place TqxRibbonQuickAccessGroupButton only on TqxRibbonQuickAccessToolbar"};
const TqxResourceString qxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON{
    u"Quick Access Group Button's Toolbar is not docked in the Ribbon"};
const TqxResourceString qxSBAR_QUICKACCESSALREADYHASGROUPBUTTON{
    u"The Quick Access Toolbar already contains GroupButton with the same toolbar"};
const TqxResourceString qxSBAR_CANTPLACESEPARATOR{
    u"A separator item cannot be placed on the specified toolbar"};
const TqxResourceString qxSBAR_CANTPLACERIBBONGALLERY{
    u"You can place TqxRibbonGalleryItem only on the Ribbon"};
const TqxResourceString qxSBAR_CANTMERGEBARMANAGER{
    u"You cannot merge with the specified bar manager"};
const TqxResourceString qxSBAR_CANTMERGETOOLBAR{u"You cannot merge with the specified toolbar"};
const TqxResourceString qxSBAR_CANTMERGEWITHMERGEDTOOLBAR{
    u"You cannot merge a toolbar with a toolbar that is already merged"};
const TqxResourceString qxSBAR_CANTUNMERGETOOLBAR{u"You cannot unmerge the specified toolbar"};
const TqxResourceString qxSBAR_ONEOFTOOLBARSALREADYMERGED{
    u"One of the toolbars of the specified bar manager is already merged"};
const TqxResourceString qxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS{
    u"One of the toolbars of the specified bar manager has merged toolbars"};
const TqxResourceString qxSBAR_TOOLBARHASMERGEDTOOLBARS{u"The '%s' toolbar has merged toolbars"};
// Two names go in, in the order of the arguments: Edit and then Main give "The 'Edit' toolbar is
// already merged with the 'Main' toolbar". Plain %s marks carry no position, so a translation that
// turns the sentence round would also swap the names. The same holds for the next text.
const TqxResourceString qxSBAR_TOOLBARSALREADYMERGED{
    u"The '%s' toolbar is already merged with the '%s' toolbar"};
const TqxResourceString qxSBAR_TOOLBARSARENOTMERGED{
    u"The '%s' toolbar is not merged with the '%s' toolbar"};
const TqxResourceString qxSBAR_DEFAULTCATEGORYNAME{u"Default"};
const TqxResourceString qxSBAR_NEWBUTTONCAPTION{u"New Button"};
const TqxResourceString qxSBAR_NEWITEMCAPTION{u"New Item"};
const TqxResourceString qxSBAR_NEWRIBBONGALLERYITEMCAPTION{u"New Gallery"};
const TqxResourceString qxSBAR_NEWSEPARATORCAPTION{u"New Separator"};
const TqxResourceString qxSBAR_NEWSUBITEMCAPTION{u"New SubItem"};
// In a Windows menu an ampersand is not shown but makes the character after it the access key. The
// key need not be the first letter: "L&argeButton" below answers to A and "Gro&upButton" to U. A
// visible ampersand would have to be doubled.
const TqxResourceString qxSBAR_CP_ADDSUBITEM{u"Add &SubItem"};
const TqxResourceString qxSBAR_CP_ADDBUTTON{u"Add &Button"};
const TqxResourceString qxSBAR_CP_ADDLARGEBUTTON{u"Add L&argeButton"};
const TqxResourceString qxSBAR_CP_ADDSEPARATOR{u"Add &Separator"};
const TqxResourceString qxSBAR_CP_ADDQXITEM{u"Add &Item"};
const TqxResourceString qxSBAR_CP_ADDQCITEM{u"Add &qcEditItem"};
const TqxResourceString qxSBAR_CP_ADDGROUPBUTTON{u"Add Gro&upButton"};
const TqxResourceString qxSBAR_CP_DELETEITEM{u"Delete Item"};
const TqxResourceString qxSBAR_CP_DELETELINK{u"Delete Link"};
const TqxResourceString qxSBAR_CP_RESET{u"&Reset"};
const TqxResourceString qxSBAR_CP_DELETE{u"&Delete"};
const TqxResourceString qxSBAR_CP_NAME{u"&Name:"};
const TqxResourceString qxSBAR_CP_CAPTION{u"&Caption:"};
const TqxResourceString qxSBAR_CP_BUTTONPAINTSTYLEMENU{u"Button Paint &Style"};
const TqxResourceString qxSBAR_CP_DEFAULTSTYLE{u"Defa&ult style"};
const TqxResourceString qxSBAR_CP_TEXTONLYALWAYS{u"&Text Only (Always)"};
const TqxResourceString qxSBAR_CP_TEXTONLYINMENUS{u"Text &Only (in Menus)"};
// The ampersand stands before the written word "and", making A the access key; it does not replace
// the word.
const TqxResourceString qxSBAR_CP_IMAGEANDTEXT{u"Image &and Text"};
const TqxResourceString qxSBAR_CP_BEGINAGROUP{u"Begin a &Group"};
const TqxResourceString qxSBAR_CP_VISIBLE{u"&Visible"};
const TqxResourceString qxSBAR_CP_MOSTRECENTLYUSED{u"&Most recently used"};
const TqxResourceString qxSBAR_CP_DISTRIBUTED{u"Dis&tributed"};
const TqxResourceString qxSBAR_CP_POSITIONMENU{u"&Position"};
const TqxResourceString qxSBAR_CP_VIEWLEVELSMENU{u"View&Levels"};
const TqxResourceString qxSBAR_CP_ALLVIEWLEVELS{u"All"};
// Begins with a blank because it is put after the name of a view level: a level shown as Large
// would read "Large ONLY". Without the blank the two words would join.
const TqxResourceString qxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX{u" ONLY"};
const TqxResourceString qxSBAR_CP_BUTTONGROUPMENU{u"ButtonG&roup"};
const TqxResourceString qxSBAR_CP_BUTTONGROUP{u"Group"};
const TqxResourceString qxSBAR_CP_BUTTONUNGROUP{u"Ungroup"};
// The three dots follow the Windows convention for a command that asks for more input before it
// acts. Delete and Clear below carry none.
const TqxResourceString qxSBAR_ADDEX{u"Add..."};
const TqxResourceString qxSBAR_RENAMEEX{u"Rename..."};
// Differs from the customize menu's Delete text by having no ampersand, so this one gives no
// access key.
const TqxResourceString qxSBAR_DELETE{u"Delete"};
const TqxResourceString qxSBAR_CLEAR{u"Clear"};
const TqxResourceString qxSBAR_VISIBLE{u"Visible"};
const TqxResourceString qxSBAR_OK{u"OK"};
const TqxResourceString qxSBAR_CANCEL{u"Cancel"};
const TqxResourceString qxSBAR_SUBMENUEDITOR{u"SubMenu Editor..."};
// The library's name is typed into this literal and not taken from BarLibraryProductName, so a
// change of one has to be made in the other too.
const TqxResourceString qxSBAR_SUBMENUEDITORCAPTION{u"Mertavo SubMenu Editor"};
const TqxResourceString qxSBAR_INSERTEX{u"Insert..."};
const TqxResourceString qxSBAR_MOVEUP{u"Move Up"};
const TqxResourceString qxSBAR_MOVEDOWN{u"Move Down"};
const TqxResourceString qxSBAR_POPUPMENUEDITOR{u"PopupMenu Editor..."};
// The blanks on both sides belong to the text and pad the label, as on the two tabs after it.
const TqxResourceString qxSBAR_TABSHEET1{u" Toolbars "};
const TqxResourceString qxSBAR_TABSHEET2{u" Commands "};
const TqxResourceString qxSBAR_TABSHEET3{u" Options "};
// The access keys from here to the Reset text are A, N, E, D and R, with no letter used twice.
// Rename takes its second letter, as R belongs to Reset. A changed or translated text should keep
// the letters distinct, since a key shared by two controls no longer picks one of them directly.
const TqxResourceString qxSBAR_TOOLBARS{u"Toolb&ars:"};
const TqxResourceString qxSBAR_TNEW{u"&New..."};
const TqxResourceString qxSBAR_TRENAME{u"R&ename..."};
const TqxResourceString qxSBAR_TDELETE{u"&Delete"};
const TqxResourceString qxSBAR_TRESET{u"&Reset..."};
const TqxResourceString qxSBAR_CLOSE{u"Close"};
const TqxResourceString qxSBAR_CAPTION{u"Customize"};
const TqxResourceString qxSBAR_CATEGORIES{u"Cate&gories:"};
const TqxResourceString qxSBAR_COMMANDS{u"Comman&ds:"};
// The two blanks at the end are part of the text. The headings for personalized menus and for
// other options further down end the same way, so trimming one would make it differ from its
// companions.
const TqxResourceString qxSBAR_DESCRIPTION{u"Description  "};
// MDI is the Windows multiple document interface: this text and the next two speak of a child
// window inside the main one, not of the application's window.
const TqxResourceString qxSBAR_MDIMINIMIZE{u"Minimize Window"};
const TqxResourceString qxSBAR_MDIRESTORE{u"Restore Window"};
const TqxResourceString qxSBAR_MDICLOSE{u"Close Window"};
const TqxResourceString qxSBAR_CUSTOMIZE{u"&Customize..."};
const TqxResourceString qxSBAR_ADDREMOVEBUTTONS{u"&Add or Remove Buttons"};
const TqxResourceString qxSBAR_MOREBUTTONS{u"More Buttons"};
const TqxResourceString qxSBAR_RESETTOOLBAR{u"&Reset Toolbar"};
// The key combination is written out as plain text and binds nothing. If the key that expands a
// menu changes, this text has to be changed by hand.
const TqxResourceString qxSBAR_EXPAND{u"Expand (Ctrl-Down)"};
const TqxResourceString qxSBAR_DRAGTOMAKEMENUFLOAT{u"Drag to make this menu float"};
const TqxResourceString qxSBAR_MORECOMMANDS{u"&More Commands..."};
// This text and the next name opposite places for the toolbar and share the access key S, so the
// key stays the same whichever of them is shown.
const TqxResourceString qxSBAR_SHOWBELOWRIBBON{u"&Show Quick Access Toolbar Below the Ribbon"};
const TqxResourceString qxSBAR_SHOWABOVERIBBON{u"&Show Quick Access Toolbar Above the Ribbon"};
const TqxResourceString qxSBAR_MINIMIZERIBBON{u"Mi&nimize the Ribbon"};
const TqxResourceString qxSBAR_ADDTOQAT{u"&Add to Quick Access Toolbar"};
// The form with an item's name: Paste gives "&Add Paste to Quick Access Toolbar". An ampersand
// inside the inserted name would count as a second access key mark, so a caption that has one
// needs it removed first.
const TqxResourceString qxSBAR_ADDTOQATITEMNAME{u"&Add %s to Quick Access Toolbar"};
const TqxResourceString qxSBAR_REMOVEFROMQAT{u"&Remove from Quick Access Toolbar"};
const TqxResourceString qxSBAR_CUSTOMIZEQAT{u"Customize Quick Access Toolbar"};
const TqxResourceString qxSBAR_ADDGALLERYNAME{u"Gallery"};
const TqxResourceString qxSBAR_SHOWALLGALLERYGROUPS{u"Show all groups"};
const TqxResourceString qxSBAR_HIDEALLGALLERYGROUPS{u"Hide all groups"};
const TqxResourceString qxSBAR_CLEARGALLERYFILTER{u"Clear filter"};
const TqxResourceString qxSBAR_GALLERYEMPTYFILTERCAPTION{u"<empty>"};
// Ends in a blank so that a number or word put after it stands apart, as in "Custom 1".
const TqxResourceString qxSBAR_TOOLBARNEWNAME{u"Custom "};
const TqxResourceString qxSBAR_CATEGORYADD{u"Add Category"};
const TqxResourceString qxSBAR_CATEGORYINSERT{u"Insert Category"};
const TqxResourceString qxSBAR_CATEGORYRENAME{u"Rename Category"};
const TqxResourceString qxSBAR_TOOLBARADD{u"Add Toolbar"};
const TqxResourceString qxSBAR_TOOLBARRENAME{u"Rename Toolbar"};
const TqxResourceString qxSBAR_CATEGORYNAME{u"&Category name:"};
const TqxResourceString qxSBAR_TOOLBARNAME{u"&Toolbar name:"};
const TqxResourceString qxSBAR_CUSTOMIZINGFORM{u"Customization Form..."};
const TqxResourceString qxSBAR_MODIFY{u"... modify"};
const TqxResourceString qxSBAR_PERSMENUSANDTOOLBARS{u"Personalized Menus and Toolbars  "};
// The options from here to the menu animations label use the access keys N, U, R, L, T, H and M,
// each once. The heading "Other" between them has none.
const TqxResourceString qxSBAR_MENUSSHOWRECENTITEMS{u"Me&nus show recently used commands first"};
const TqxResourceString qxSBAR_SHOWFULLMENUSAFTERDELAY{u"Show f&ull menus after a short delay"};
const TqxResourceString qxSBAR_RESETUSAGEDATA{u"&Reset my usage data"};
const TqxResourceString qxSBAR_OTHEROPTIONS{u"Other  "};
const TqxResourceString qxSBAR_LARGEICONS{u"&Large icons"};
const TqxResourceString qxSBAR_HINTOPT1{u"Show Tool&Tips on toolbars"};
const TqxResourceString qxSBAR_HINTOPT2{u"Show s&hortcut keys in ToolTips"};
const TqxResourceString qxSBAR_MENUANIMATIONS{u"&Menu animations:"};
// These suffixes count from 1, unlike the colours, and number 1 is the choice of no animation. A
// position counted from 0 is therefore one less than the suffix: position 0 is "(None)" and
// position 4 is "Fade", number 5.
const TqxResourceString qxSBAR_MENUANIM1{u"(None)"};
const TqxResourceString qxSBAR_MENUANIM2{u"Random"};
const TqxResourceString qxSBAR_MENUANIM3{u"Unfold"};
const TqxResourceString qxSBAR_MENUANIM4{u"Slide"};
const TqxResourceString qxSBAR_MENUANIM5{u"Fade"};
const TqxResourceString qxSBAR_CANTFINDBARMANAGERFORSTATUSBAR{
    u"A bar manager cannot be found for the status bar"};
const TqxResourceString qxSBAR_BUTTONDEFAULTACTIONDESCRIPTION{u"Press"};
// Lacks the prefix of the other records. Its row in the table uses the same bare name, which is
// the name it is registered under.
const TqxResourceString SBlob{u"(Blob)"};
// The %s opens the sentence, so the argument has to be something that can start one, such as a
// class name.
const TqxResourceString qxSBAR_GDIPLUSNEEDED{
    u"%s requires the Microsoft GDI+ library to be installed"};
// Here the class name comes in through %s, where the bar manager messages above have theirs
// written out. One text can so serve more than one class.
const TqxResourceString qxSBAR_RIBBONMORETHANONE{
    u"There should be only one %s instance on the form"};
// Owner and parent are different things in the VCL: the owner is the component that frees this
// one, the parent the window that contains it. Hence a message for each.
const TqxResourceString qxSBAR_RIBBONBADOWNER{u"%s should have TCustomForm as its Owner"};
const TqxResourceString qxSBAR_RIBBONBADPARENT{u"%s should have TCustomForm as its Parent"};
const TqxResourceString qxSBAR_RIBBONADDTAB{u"Add Tab"};
const TqxResourceString qxSBAR_RIBBONDELETETAB{u"Delete Tab"};
const TqxResourceString qxSBAR_RIBBONADDEMPTYGROUP{u"Add Empty Group"};
const TqxResourceString qxSBAR_RIBBONADDGROUPWITHTOOLBAR{u"Add Group With Toolbar"};
const TqxResourceString qxSBAR_RIBBONDELETEGROUP{u"Delete Group"};
// This name and the next are meant for accessibility clients such as screen readers, so they are
// plain words without access key marks.
const TqxResourceString qxSBAR_ACCESSIBILITY_RIBBONNAME{u"Ribbon"};
const TqxResourceString qxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME{u"Ribbon Tabs"};

namespace {

// A row of the table: the name a string is registered under and the record that holds its text.
// Both members are bare pointers to static data, so a row owns nothing.
struct TBarString
{
    // Read as Latin-1 when it is registered, so it should stay plain ASCII like the identifiers it
    // repeats.
    const char *Name;
    // The address of the record, not a copy. Taking the address of a static object needs no
    // running code, so the table is ready before any record's constructor has run.
    const TqxResourceString *Record;
};

// A new string needs a row here besides its definition: without one, code can still use the record
// directly, but the repository is not told of it. The compiler does not check that the quoted name
// and the record in a row belong together, so a copied row has to be changed in both places. The
// array takes its length from the rows, and the loop that reads it needs no count.
const TBarString BarStrings[] = {
    {"qxSBAR_LOOKUPDIALOGCAPTION", &qxSBAR_LOOKUPDIALOGCAPTION},
    {"qxSBAR_LOOKUPDIALOGOK", &qxSBAR_LOOKUPDIALOGOK},
    {"qxSBAR_LOOKUPDIALOGCANCEL", &qxSBAR_LOOKUPDIALOGCANCEL},
    {"qxSBAR_DIALOGOK", &qxSBAR_DIALOGOK},
    {"qxSBAR_DIALOGCANCEL", &qxSBAR_DIALOGCANCEL},
    {"qxSBAR_COLOR_STR_0", &qxSBAR_COLOR_STR_0},
    {"qxSBAR_COLOR_STR_1", &qxSBAR_COLOR_STR_1},
    {"qxSBAR_COLOR_STR_2", &qxSBAR_COLOR_STR_2},
    {"qxSBAR_COLOR_STR_3", &qxSBAR_COLOR_STR_3},
    {"qxSBAR_COLOR_STR_4", &qxSBAR_COLOR_STR_4},
    {"qxSBAR_COLOR_STR_5", &qxSBAR_COLOR_STR_5},
    {"qxSBAR_COLOR_STR_6", &qxSBAR_COLOR_STR_6},
    {"qxSBAR_COLOR_STR_7", &qxSBAR_COLOR_STR_7},
    {"qxSBAR_COLOR_STR_8", &qxSBAR_COLOR_STR_8},
    {"qxSBAR_COLOR_STR_9", &qxSBAR_COLOR_STR_9},
    {"qxSBAR_COLOR_STR_10", &qxSBAR_COLOR_STR_10},
    {"qxSBAR_COLOR_STR_11", &qxSBAR_COLOR_STR_11},
    {"qxSBAR_COLOR_STR_12", &qxSBAR_COLOR_STR_12},
    {"qxSBAR_COLOR_STR_13", &qxSBAR_COLOR_STR_13},
    {"qxSBAR_COLOR_STR_14", &qxSBAR_COLOR_STR_14},
    {"qxSBAR_COLOR_STR_15", &qxSBAR_COLOR_STR_15},
    {"qxSBAR_COLORAUTOTEXT", &qxSBAR_COLORAUTOTEXT},
    {"qxSBAR_COLORCUSTOMTEXT", &qxSBAR_COLORCUSTOMTEXT},
    {"qxSBAR_DATETODAY", &qxSBAR_DATETODAY},
    {"qxSBAR_DATECLEAR", &qxSBAR_DATECLEAR},
    {"qxSBAR_DATEDIALOGCAPTION", &qxSBAR_DATEDIALOGCAPTION},
    {"qxSBAR_TREEVIEWDIALOGCAPTION", &qxSBAR_TREEVIEWDIALOGCAPTION},
    {"qxSBAR_IMAGEDIALOGCAPTION", &qxSBAR_IMAGEDIALOGCAPTION},
    {"qxSBAR_IMAGEINDEX", &qxSBAR_IMAGEINDEX},
    {"qxSBAR_IMAGETEXT", &qxSBAR_IMAGETEXT},
    {"qxSBAR_PLACEFORCONTROL", &qxSBAR_PLACEFORCONTROL},
    {"qxSBAR_CANTASSIGNCONTROL", &qxSBAR_CANTASSIGNCONTROL},
    {"qxSBAR_QCEDITVALUEDIALOGCAPTION", &qxSBAR_QCEDITVALUEDIALOGCAPTION},
    {"qxSBAR_WANTTORESETTOOLBAR", &qxSBAR_WANTTORESETTOOLBAR},
    {"qxSBAR_WANTTORESETUSAGEDATA", &qxSBAR_WANTTORESETUSAGEDATA},
    {"qxSBAR_BARMANAGERMORETHANONE", &qxSBAR_BARMANAGERMORETHANONE},
    {"qxSBAR_BARMANAGERBADOWNER", &qxSBAR_BARMANAGERBADOWNER},
    {"qxSBAR_NOBARMANAGERS", &qxSBAR_NOBARMANAGERS},
    {"qxSBAR_WANTTODELETETOOLBAR", &qxSBAR_WANTTODELETETOOLBAR},
    {"qxSBAR_WANTTODELETETOOLBARS", &qxSBAR_WANTTODELETETOOLBARS},
    {"qxSBAR_WANTTODELETECATEGORY", &qxSBAR_WANTTODELETECATEGORY},
    {"qxSBAR_WANTTOCLEARCOMMANDS", &qxSBAR_WANTTOCLEARCOMMANDS},
    {"qxSBAR_RECURSIVEMENUS", &qxSBAR_RECURSIVEMENUS},
    {"qxSBAR_COMMANDNAMECANNOTBEBLANK", &qxSBAR_COMMANDNAMECANNOTBEBLANK},
    {"qxSBAR_TOOLBAREXISTS", &qxSBAR_TOOLBAREXISTS},
    {"qxSBAR_RECURSIVEGROUPS", &qxSBAR_RECURSIVEGROUPS},
    {"qxSBAR_WANTTODELETECOMPLEXITEM", &qxSBAR_WANTTODELETECOMPLEXITEM},
    {"qxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON", &qxSBAR_CANTPLACEQUICKACCESSGROUPBUTTON},
    {"qxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON",
     &qxSBAR_QUICKACCESSGROUPBUTTONTOOLBARNOTDOCKEDINRIBBON},
    {"qxSBAR_QUICKACCESSALREADYHASGROUPBUTTON", &qxSBAR_QUICKACCESSALREADYHASGROUPBUTTON},
    {"qxSBAR_CANTPLACESEPARATOR", &qxSBAR_CANTPLACESEPARATOR},
    {"qxSBAR_CANTPLACERIBBONGALLERY", &qxSBAR_CANTPLACERIBBONGALLERY},
    {"qxSBAR_CANTMERGEBARMANAGER", &qxSBAR_CANTMERGEBARMANAGER},
    {"qxSBAR_CANTMERGETOOLBAR", &qxSBAR_CANTMERGETOOLBAR},
    {"qxSBAR_CANTMERGEWITHMERGEDTOOLBAR", &qxSBAR_CANTMERGEWITHMERGEDTOOLBAR},
    {"qxSBAR_CANTUNMERGETOOLBAR", &qxSBAR_CANTUNMERGETOOLBAR},
    {"qxSBAR_ONEOFTOOLBARSALREADYMERGED", &qxSBAR_ONEOFTOOLBARSALREADYMERGED},
    {"qxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS", &qxSBAR_ONEOFTOOLBARSHASMERGEDTOOLBARS},
    {"qxSBAR_TOOLBARHASMERGEDTOOLBARS", &qxSBAR_TOOLBARHASMERGEDTOOLBARS},
    {"qxSBAR_TOOLBARSALREADYMERGED", &qxSBAR_TOOLBARSALREADYMERGED},
    {"qxSBAR_TOOLBARSARENOTMERGED", &qxSBAR_TOOLBARSARENOTMERGED},
    {"qxSBAR_DEFAULTCATEGORYNAME", &qxSBAR_DEFAULTCATEGORYNAME},
    {"qxSBAR_NEWBUTTONCAPTION", &qxSBAR_NEWBUTTONCAPTION},
    {"qxSBAR_NEWITEMCAPTION", &qxSBAR_NEWITEMCAPTION},
    {"qxSBAR_NEWRIBBONGALLERYITEMCAPTION", &qxSBAR_NEWRIBBONGALLERYITEMCAPTION},
    {"qxSBAR_NEWSEPARATORCAPTION", &qxSBAR_NEWSEPARATORCAPTION},
    {"qxSBAR_NEWSUBITEMCAPTION", &qxSBAR_NEWSUBITEMCAPTION},
    {"qxSBAR_CP_ADDSUBITEM", &qxSBAR_CP_ADDSUBITEM},
    {"qxSBAR_CP_ADDBUTTON", &qxSBAR_CP_ADDBUTTON},
    {"qxSBAR_CP_ADDLARGEBUTTON", &qxSBAR_CP_ADDLARGEBUTTON},
    {"qxSBAR_CP_ADDSEPARATOR", &qxSBAR_CP_ADDSEPARATOR},
    {"qxSBAR_CP_ADDQXITEM", &qxSBAR_CP_ADDQXITEM},
    {"qxSBAR_CP_ADDQCITEM", &qxSBAR_CP_ADDQCITEM},
    {"qxSBAR_CP_ADDGROUPBUTTON", &qxSBAR_CP_ADDGROUPBUTTON},
    {"qxSBAR_CP_DELETEITEM", &qxSBAR_CP_DELETEITEM},
    {"qxSBAR_CP_DELETELINK", &qxSBAR_CP_DELETELINK},
    {"qxSBAR_CP_RESET", &qxSBAR_CP_RESET},
    {"qxSBAR_CP_DELETE", &qxSBAR_CP_DELETE},
    {"qxSBAR_CP_NAME", &qxSBAR_CP_NAME},
    {"qxSBAR_CP_CAPTION", &qxSBAR_CP_CAPTION},
    {"qxSBAR_CP_BUTTONPAINTSTYLEMENU", &qxSBAR_CP_BUTTONPAINTSTYLEMENU},
    {"qxSBAR_CP_DEFAULTSTYLE", &qxSBAR_CP_DEFAULTSTYLE},
    {"qxSBAR_CP_TEXTONLYALWAYS", &qxSBAR_CP_TEXTONLYALWAYS},
    {"qxSBAR_CP_TEXTONLYINMENUS", &qxSBAR_CP_TEXTONLYINMENUS},
    {"qxSBAR_CP_IMAGEANDTEXT", &qxSBAR_CP_IMAGEANDTEXT},
    {"qxSBAR_CP_BEGINAGROUP", &qxSBAR_CP_BEGINAGROUP},
    {"qxSBAR_CP_VISIBLE", &qxSBAR_CP_VISIBLE},
    {"qxSBAR_CP_MOSTRECENTLYUSED", &qxSBAR_CP_MOSTRECENTLYUSED},
    {"qxSBAR_CP_DISTRIBUTED", &qxSBAR_CP_DISTRIBUTED},
    {"qxSBAR_CP_POSITIONMENU", &qxSBAR_CP_POSITIONMENU},
    {"qxSBAR_CP_VIEWLEVELSMENU", &qxSBAR_CP_VIEWLEVELSMENU},
    {"qxSBAR_CP_ALLVIEWLEVELS", &qxSBAR_CP_ALLVIEWLEVELS},
    {"qxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX", &qxSBAR_CP_SINGLEVIEWLEVELITEMSUFFIX},
    {"qxSBAR_CP_BUTTONGROUPMENU", &qxSBAR_CP_BUTTONGROUPMENU},
    {"qxSBAR_CP_BUTTONGROUP", &qxSBAR_CP_BUTTONGROUP},
    {"qxSBAR_CP_BUTTONUNGROUP", &qxSBAR_CP_BUTTONUNGROUP},
    {"qxSBAR_ADDEX", &qxSBAR_ADDEX},
    {"qxSBAR_RENAMEEX", &qxSBAR_RENAMEEX},
    {"qxSBAR_DELETE", &qxSBAR_DELETE},
    {"qxSBAR_CLEAR", &qxSBAR_CLEAR},
    {"qxSBAR_VISIBLE", &qxSBAR_VISIBLE},
    {"qxSBAR_OK", &qxSBAR_OK},
    {"qxSBAR_CANCEL", &qxSBAR_CANCEL},
    {"qxSBAR_SUBMENUEDITOR", &qxSBAR_SUBMENUEDITOR},
    {"qxSBAR_SUBMENUEDITORCAPTION", &qxSBAR_SUBMENUEDITORCAPTION},
    {"qxSBAR_INSERTEX", &qxSBAR_INSERTEX},
    {"qxSBAR_MOVEUP", &qxSBAR_MOVEUP},
    {"qxSBAR_MOVEDOWN", &qxSBAR_MOVEDOWN},
    {"qxSBAR_POPUPMENUEDITOR", &qxSBAR_POPUPMENUEDITOR},
    {"qxSBAR_TABSHEET1", &qxSBAR_TABSHEET1},
    {"qxSBAR_TABSHEET2", &qxSBAR_TABSHEET2},
    {"qxSBAR_TABSHEET3", &qxSBAR_TABSHEET3},
    {"qxSBAR_TOOLBARS", &qxSBAR_TOOLBARS},
    {"qxSBAR_TNEW", &qxSBAR_TNEW},
    {"qxSBAR_TRENAME", &qxSBAR_TRENAME},
    {"qxSBAR_TDELETE", &qxSBAR_TDELETE},
    {"qxSBAR_TRESET", &qxSBAR_TRESET},
    {"qxSBAR_CLOSE", &qxSBAR_CLOSE},
    {"qxSBAR_CAPTION", &qxSBAR_CAPTION},
    {"qxSBAR_CATEGORIES", &qxSBAR_CATEGORIES},
    {"qxSBAR_COMMANDS", &qxSBAR_COMMANDS},
    {"qxSBAR_DESCRIPTION", &qxSBAR_DESCRIPTION},
    {"qxSBAR_MDIMINIMIZE", &qxSBAR_MDIMINIMIZE},
    {"qxSBAR_MDIRESTORE", &qxSBAR_MDIRESTORE},
    {"qxSBAR_MDICLOSE", &qxSBAR_MDICLOSE},
    {"qxSBAR_CUSTOMIZE", &qxSBAR_CUSTOMIZE},
    {"qxSBAR_ADDREMOVEBUTTONS", &qxSBAR_ADDREMOVEBUTTONS},
    {"qxSBAR_MOREBUTTONS", &qxSBAR_MOREBUTTONS},
    {"qxSBAR_RESETTOOLBAR", &qxSBAR_RESETTOOLBAR},
    {"qxSBAR_EXPAND", &qxSBAR_EXPAND},
    {"qxSBAR_DRAGTOMAKEMENUFLOAT", &qxSBAR_DRAGTOMAKEMENUFLOAT},
    {"qxSBAR_MORECOMMANDS", &qxSBAR_MORECOMMANDS},
    {"qxSBAR_SHOWBELOWRIBBON", &qxSBAR_SHOWBELOWRIBBON},
    {"qxSBAR_SHOWABOVERIBBON", &qxSBAR_SHOWABOVERIBBON},
    {"qxSBAR_MINIMIZERIBBON", &qxSBAR_MINIMIZERIBBON},
    {"qxSBAR_ADDTOQAT", &qxSBAR_ADDTOQAT},
    {"qxSBAR_ADDTOQATITEMNAME", &qxSBAR_ADDTOQATITEMNAME},
    {"qxSBAR_REMOVEFROMQAT", &qxSBAR_REMOVEFROMQAT},
    {"qxSBAR_CUSTOMIZEQAT", &qxSBAR_CUSTOMIZEQAT},
    {"qxSBAR_ADDGALLERYNAME", &qxSBAR_ADDGALLERYNAME},
    {"qxSBAR_SHOWALLGALLERYGROUPS", &qxSBAR_SHOWALLGALLERYGROUPS},
    {"qxSBAR_HIDEALLGALLERYGROUPS", &qxSBAR_HIDEALLGALLERYGROUPS},
    {"qxSBAR_CLEARGALLERYFILTER", &qxSBAR_CLEARGALLERYFILTER},
    {"qxSBAR_GALLERYEMPTYFILTERCAPTION", &qxSBAR_GALLERYEMPTYFILTERCAPTION},
    {"qxSBAR_TOOLBARNEWNAME", &qxSBAR_TOOLBARNEWNAME},
    {"qxSBAR_CATEGORYADD", &qxSBAR_CATEGORYADD},
    {"qxSBAR_CATEGORYINSERT", &qxSBAR_CATEGORYINSERT},
    {"qxSBAR_CATEGORYRENAME", &qxSBAR_CATEGORYRENAME},
    {"qxSBAR_TOOLBARADD", &qxSBAR_TOOLBARADD},
    {"qxSBAR_TOOLBARRENAME", &qxSBAR_TOOLBARRENAME},
    {"qxSBAR_CATEGORYNAME", &qxSBAR_CATEGORYNAME},
    {"qxSBAR_TOOLBARNAME", &qxSBAR_TOOLBARNAME},
    {"qxSBAR_CUSTOMIZINGFORM", &qxSBAR_CUSTOMIZINGFORM},
    {"qxSBAR_MODIFY", &qxSBAR_MODIFY},
    {"qxSBAR_PERSMENUSANDTOOLBARS", &qxSBAR_PERSMENUSANDTOOLBARS},
    {"qxSBAR_MENUSSHOWRECENTITEMS", &qxSBAR_MENUSSHOWRECENTITEMS},
    {"qxSBAR_SHOWFULLMENUSAFTERDELAY", &qxSBAR_SHOWFULLMENUSAFTERDELAY},
    {"qxSBAR_RESETUSAGEDATA", &qxSBAR_RESETUSAGEDATA},
    {"qxSBAR_OTHEROPTIONS", &qxSBAR_OTHEROPTIONS},
    {"qxSBAR_LARGEICONS", &qxSBAR_LARGEICONS},
    {"qxSBAR_HINTOPT1", &qxSBAR_HINTOPT1},
    {"qxSBAR_HINTOPT2", &qxSBAR_HINTOPT2},
    {"qxSBAR_MENUANIMATIONS", &qxSBAR_MENUANIMATIONS},
    {"qxSBAR_MENUANIM1", &qxSBAR_MENUANIM1},
    {"qxSBAR_MENUANIM2", &qxSBAR_MENUANIM2},
    {"qxSBAR_MENUANIM3", &qxSBAR_MENUANIM3},
    {"qxSBAR_MENUANIM4", &qxSBAR_MENUANIM4},
    {"qxSBAR_MENUANIM5", &qxSBAR_MENUANIM5},
    {"qxSBAR_CANTFINDBARMANAGERFORSTATUSBAR", &qxSBAR_CANTFINDBARMANAGERFORSTATUSBAR},
    {"qxSBAR_BUTTONDEFAULTACTIONDESCRIPTION", &qxSBAR_BUTTONDEFAULTACTIONDESCRIPTION},
    {"SBlob", &SBlob},
    {"qxSBAR_GDIPLUSNEEDED", &qxSBAR_GDIPLUSNEEDED},
    {"qxSBAR_RIBBONMORETHANONE", &qxSBAR_RIBBONMORETHANONE},
    {"qxSBAR_RIBBONBADOWNER", &qxSBAR_RIBBONBADOWNER},
    {"qxSBAR_RIBBONBADPARENT", &qxSBAR_RIBBONBADPARENT},
    {"qxSBAR_RIBBONADDTAB", &qxSBAR_RIBBONADDTAB},
    {"qxSBAR_RIBBONDELETETAB", &qxSBAR_RIBBONDELETETAB},
    {"qxSBAR_RIBBONADDEMPTYGROUP", &qxSBAR_RIBBONADDEMPTYGROUP},
    {"qxSBAR_RIBBONADDGROUPWITHTOOLBAR", &qxSBAR_RIBBONADDGROUPWITHTOOLBAR},
    {"qxSBAR_RIBBONDELETEGROUP", &qxSBAR_RIBBONDELETEGROUP},
    {"qxSBAR_ACCESSIBILITY_RIBBONNAME", &qxSBAR_ACCESSIBILITY_RIBBONNAME},
    {"qxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME", &qxSBAR_ACCESSIBILITY_RIBBONTABCOLLECTIONNAME},
};

// How many initialize calls are still waiting for their finalize call; it does not fall below 0.
// It is a plain integer without a lock, so the two functions must not run on several threads at
// once.
Integer InitCount = 0;

} // namespace

// The callback given to the repository, which supplies the product to fill. Product is used
// without a check and must not be null. The function adds to what the product holds and clears
// nothing first.
void RegisterBarResourceStrings(TqxProductResourceStrings *Product)
{
    for (const TBarString &s : BarStrings) {
        // The name is converted to a new QString, while the record goes in by address and is not
        // copied here.
        Product->AddString(QString::fromLatin1(s.Name), s.Record);
    }
}

// Several users of the library may call this, each balancing it with one finalize call. With two
// users the count goes 0, 1, 2 and the product is registered at the first step; on the way back 2,
// 1, 0 it is withdrawn at the last.
void InitializeBarResourceStrings()
{
    // The comparison sees the count before it is raised, so just the step from 0 to 1 registers.
    // Later calls are counted too, or the first finalize call would withdraw the strings from
    // users that still need them.
    if (InitCount++ == 0) {
        // The repository receives the function and not the strings; they reach a product when the
        // function is called with it.
        GetResourceStringsRepository()->RegisterProduct(BarLibraryProductName,
                                                        &RegisterBarResourceStrings);
    }
}

void FinalizeBarResourceStrings()
{
    // The first test stops a surplus call at 0. Without it the count would drop to -1, the next
    // initialize call would find -1 instead of 0, and the strings would stay unregistered. The
    // decrement comes before the comparison, so the step from 1 to 0 is the one that withdraws the
    // product.
    if (InitCount > 0 && --InitCount == 0) {
        GetResourceStringsRepository()->UnregisterProduct(BarLibraryProductName);
    }
}
