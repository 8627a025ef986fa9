/*
 * Describes most skin elements as tables of keys instead of one class each. A schema names a
 * keyword, a class name, an optional parent, its keys and some rule flags; the two Create
 * functions look the keyword up and build a descriptor around the schema. VisitFields then walks
 * the base fields and the schema's keys, ParseKey works out each key's type and default, and
 * VisitKey moves the value between the visitor and the descriptor's value bag. AfterLoad applies
 * the rule flags last, when all values are present.
 */
#include "ui/skin/data/skin_descriptor_table.h"

#include "platform/fw/string_list.h"
#include "ui/skin/data/skin_fields.h"

#include <type_traits>

namespace {

// Decides which visitor method handles a key and what the bag stores for it. Int and Color are
// both handled as Integer, and the enumerations from Alignment to Command are stored as Integer
// too.
enum class TKeyType {
    Int,
    Color,
    Bool,
    Rect,
    Point,
    Str,
    FontStyle,
    Alignment,
    Stretch,
    Morph,
    Placement,
    Regulator,
    Gauge,
    Command,
    Lines
};

// One key text in parsed form. IntDefault serves Int and Color and StrDefault serves Str; the
// other types start from their empty value.
struct TKeySpec
{
    QByteArray Key;
    TKeyType Type = TKeyType::Bool;
    Integer IntDefault = 0;
    QString StrDefault;
};

bool EndsWith(const QByteArray &Key, const char *Suffix)
{
    return Key.endsWith(Suffix);
}

// Derives the type from the end of the name, so a new key needs an annotation only when its name
// misleads or has no known ending. For example, "trackarea" is a Rect, "lefttoppoint" a Point and
// "pointscolor" a Color, while "showfocus" matches nothing and becomes Bool.
TKeyType TypeFromName(const QByteArray &Key)
{
    if (EndsWith(Key, "rect") || EndsWith(Key, "area")) {
        return TKeyType::Rect;
    }
    if (EndsWith(Key, "point")) {
        return TKeyType::Point;
    }
    if (EndsWith(Key, "fontname")) {
        return TKeyType::Str;
    }
    if (EndsWith(Key, "fontstyle")) {
        return TKeyType::FontStyle;
    }
    if (EndsWith(Key, "color")) {
        return TKeyType::Color;
    }
    // The numbered endings are listed separately, since "gripoffset1" does not end in "offset".
    // Names such as "fontheight" get their Int type here through "height".
    for (const char *suffix :
         {"offset", "offset1", "offset2", "size", "width", "height", "count", "interval"}) {
        if (EndsWith(Key, suffix)) {
            return TKeyType::Int;
        }
    }
    // From here the whole name must match, so a prefixed variant of one of these keys would fall
    // through to Bool.
    if (Key == "alignment") {
        return TKeyType::Alignment;
    }
    if (Key == "stretchtype") {
        return TKeyType::Stretch;
    }
    if (Key == "morphkind") {
        return TKeyType::Morph;
    }
    if (Key == "framesplacement") {
        return TKeyType::Placement;
    }
    return TKeyType::Bool;
}

// Splits a key text of the form name, name:type or name:type=default. "bgpictureindex:i=-1" gives
// the key "bgpictureindex", the type code "i" and the default text "-1", so Type becomes Int and
// IntDefault -1. Without a colon, the type and default come from the name alone.
TKeySpec ParseKey(const char *Text)
{
    TKeySpec spec;
    const QByteArray text(Text);
    const qsizetype colon = text.indexOf(':');
    spec.Key = colon < 0 ? text : text.left(colon);
    spec.Type = TypeFromName(spec.Key);
    // Tested by ending, so "captionfontname" and "fixedfontheight" get the same defaults as the
    // plain font keys. A default in the annotation is applied later and wins.
    if (EndsWith(spec.Key, "fontname")) {
        spec.StrDefault = QStringLiteral("Arial");
    }
    if (EndsWith(spec.Key, "fontheight")) {
        spec.IntDefault = 14;
    }
    if (colon < 0) {
        return spec;
    }
    const QByteArray rest = text.mid(colon + 1);
    const qsizetype eq = rest.indexOf('=');
    const QByteArray type = eq < 0 ? rest : rest.left(eq);
    const QByteArray def = eq < 0 ? QByteArray() : rest.mid(eq + 1);
    static const std::pair<const char *, TKeyType> names[] = {{"i", TKeyType::Int},
                                                              {"c", TKeyType::Color},
                                                              {"b", TKeyType::Bool},
                                                              {"r", TKeyType::Rect},
                                                              {"p", TKeyType::Point},
                                                              {"s", TKeyType::Str},
                                                              {"fs", TKeyType::FontStyle},
                                                              {"rk", TKeyType::Regulator},
                                                              {"gk", TKeyType::Gauge},
                                                              {"cm", TKeyType::Command},
                                                              {"ll", TKeyType::Lines}};
    // A code that is not in the table leaves the type derived from the name in place, so a
    // mistyped annotation passes silently.
    for (const auto &[name, kind] : names) {
        if (type == name) {
            spec.Type = kind;
        }
    }
    // The default is read according to the final type, which is why the type is settled first.
    // Text that is not a number becomes 0.
    if (!def.isEmpty()) {
        if (spec.Type == TKeyType::Str) {
            spec.StrDefault = QString::fromLatin1(def);
        } else {
            spec.IntDefault = def.toInt();
        }
    }
    return spec;
}

// Returns Default both when there is no value and when the slot holds another type, so callers
// need not check either case. Nothing is converted: a slot holding a bool does not read as an
// Integer.
template<class T>
T Get(const TqsSkinValueBag::TValue *Value, T Default = T{})
{
    if (Value != nullptr) {
        if (const T *v = std::get_if<T>(Value)) {
            return *v;
        }
    }
    return Default;
}

// Gives the visitor a typed copy and stores back whatever it left there, so one routine works for
// loading and for other passes. Storing also turns the Integer placeholder from VisitKey into a
// value of type T.
template<class T>
void VisitPlain(TSkinFieldVisitor &V,
                TqsSkinValueBag::TValue &Slot,
                void (TSkinFieldVisitor::*Method)(const char *, T &),
                const char *Key)
{
    T v = Get<T>(&Slot);
    (V.*Method)(Key, v);
    Slot = v;
}

// Like VisitPlain, but the bag keeps the number of the enumerator. That is why
// TqsTabSheetSkin::Refresh reads "stretchtype" with IntValue and casts the result.
template<class E>
void VisitEnum(TSkinFieldVisitor &V,
               TqsSkinValueBag::TValue &Slot,
               void (TSkinFieldVisitor::*Method)(const char *, E &),
               const char *Key)
{
    E e = E(Get<Integer>(&Slot));
    (V.*Method)(Key, e);
    Slot = Integer(e);
}

// Makes sure the key has a slot, calls the visitor method for its type and writes the result back.
// After a visit, Has is therefore true for each key of the schema, whether or not the skin's text
// gives it.
void VisitKey(TSkinFieldVisitor &V, TqsSkinValueBag &Bag, const TKeySpec &Spec)
{
    const QString key = QString::fromLatin1(Spec.Key);
    if (Bag.Find(key) == nullptr) {
        // The placeholder is an Integer whatever the key's type. For a Rect key, Get then finds
        // the wrong type and starts from an empty rectangle; for a Str key it starts from
        // StrDefault.
        Bag.SetValue(key, Integer(0));
    }
    TqsSkinValueBag::TValue &slot = *Bag.Find(key);
    const char *k = Spec.Key.constData();
    switch (Spec.Type) {
    case TKeyType::Int:
    case TKeyType::Color: {
        Integer v = Get<Integer>(&slot, Spec.IntDefault);
        // The default also goes to the visitor, because the value passed in can be the placeholder
        // 0 from above rather than the key's default.
        V.Int(k, v, Spec.IntDefault);
        slot = v;
        break;
    }
    case TKeyType::Str: {
        QString v = Get<QString>(&slot, Spec.StrDefault);
        V.Str(k, v, Spec.StrDefault);
        slot = v;
        break;
    }
    case TKeyType::Bool:
        VisitPlain<bool>(V, slot, &TSkinFieldVisitor::Bool, k);
        break;
    case TKeyType::Rect:
        VisitPlain<TRect>(V, slot, &TSkinFieldVisitor::Rect, k);
        break;
    case TKeyType::Point:
        VisitPlain<TPoint>(V, slot, &TSkinFieldVisitor::Point, k);
        break;
    case TKeyType::FontStyle:
        VisitPlain<TFontStyles>(V, slot, &TSkinFieldVisitor::FontStyle, k);
        break;
    case TKeyType::Alignment:
        VisitEnum<TAlignment>(V, slot, &TSkinFieldVisitor::Alignment, k);
        break;
    case TKeyType::Stretch:
        VisitEnum<TqsStretchType>(V, slot, &TSkinFieldVisitor::Stretch, k);
        break;
    case TKeyType::Morph:
        VisitEnum<TqsMorphKind>(V, slot, &TSkinFieldVisitor::Morph, k);
        break;
    case TKeyType::Placement:
        VisitEnum<TqsFramesPlacement>(V, slot, &TSkinFieldVisitor::Placement, k);
        break;
    case TKeyType::Regulator:
        VisitEnum<TqsRegulatorKind>(V, slot, &TSkinFieldVisitor::Regulator, k);
        break;
    case TKeyType::Gauge:
        VisitEnum<TqsGaugeKind>(V, slot, &TSkinFieldVisitor::Gauge, k);
        break;
    case TKeyType::Command:
        VisitEnum<TqsStdCommand>(V, slot, &TSkinFieldVisitor::Command, k);
        break;
    // Lines are kept as a QStringList but visited as a TStringList, so the two directions are
    // separate: loading fills an empty list and replaces the slot, any other pass copies the slot
    // into the list first and leaves the slot alone.
    case TKeyType::Lines: {
        TStringList list;
        if (V.Loading()) {
            V.LineList(k, &list);
            QStringList items;
            for (Integer i = 0; i < list.Count(); ++i) {
                items << list.Strings(i);
            }
            slot = items;
        } else {
            for (const QString &s : Get<QStringList>(&slot)) {
                list.Add(s);
            }
            V.LineList(k, &list);
        }
        break;
    }
    }
}

// --- the control family ---

const TqsDescriptorSchema Bevel{"bevel", "TqsDataSkinBevel", nullptr, {"lightcolor", "darkcolor"}};
// No annotation is needed when each name has a telling end: the rulers and thumbs are Rect,
// "edgesize" is Int, and both colours are Color.
const TqsDescriptorSchema Slider{
    "slider",
    "TqsDataSkinSlider",
    nullptr,
    {"bgcolor", "hrulerrect", "hthumbrect", "vrulerrect", "vthumbrect", "edgesize", "pointscolor"}};
// The font keys bring their own defaults from ParseKey, "Arial" for the name and 14 for the
// height.
const TqsDescriptorSchema TreeView{"treeview",
                                   "TqsDataSkinTreeView",
                                   nullptr,
                                   {"fontname", "fontheight", "fontstyle", "fontcolor", "bgcolor"}};
const TqsDescriptorSchema ListView{"listview",
                                   "TqsDataSkinListView",
                                   nullptr,
                                   {"fontname", "fontheight", "fontstyle", "fontcolor", "bgcolor"}};
const TqsDescriptorSchema RichEdit{"richedit",
                                   "TqsDataSkinRichEdit",
                                   nullptr,
                                   {"fontname", "fontheight", "fontstyle", "fontcolor", "bgcolor"}};
// The button keys hold names, not flags. Without ":s" they would match no ending and be read as
// Bool.
const TqsDescriptorSchema MainMenuBar{"mainmenubar",
                                      "TqsDataSkinMainMenuBar",
                                      nullptr,
                                      {"itemsrect",
                                       "menubaritem:s",
                                       "closebutton:s",
                                       "minbutton:s",
                                       "maxbutton:s",
                                       "sysmenubutton:s",
                                       "trackmarkcolor",
                                       "trackmarkactivecolor",
                                       "stretcheffect",
                                       "itemtransparent"}};
// TqsTabSheetSkin::Refresh compares DescriptorClassName() with this class name and casts to
// TqsTableSkinControl, which is created only for schemas in RootControls. Renaming the class or
// moving the schema to CustomControls would make tab pages fall back to the button face. The -1
// default of "bgpictureindex" stands for no background picture and makes the page use the client
// part.
const TqsDescriptorSchema Tab{"tab",
                              "TqsDataSkinTabControl",
                              nullptr,
                              {"tabrect",
                               "activetabrect",
                               "focustabrect",
                               "mouseintabrect",
                               "clientrect",
                               "bgpictureindex:i=-1",
                               "lefttoppoint",
                               "righttoppoint",
                               "leftbottompoint",
                               "rightbottompoint",
                               "tableftoffset",
                               "tabrightoffset",
                               "tabsbgrect",
                               "tabstretcheffect",
                               "leftstretch",
                               "topstretch",
                               "rightstretch",
                               "bottomstretch",
                               "stretcheffect",
                               "stretchtype",
                               "fontname",
                               "fontheight",
                               "fontstyle",
                               "fontcolor",
                               "activefontcolor",
                               "focusfontcolor",
                               "mouseinfontcolor",
                               "updown:s",
                               "showfocus",
                               "focusoffsetx:i",
                               "focusoffsety:i",
                               "closebuttonrect",
                               "closebuttonactiverect",
                               "closebuttondownrect",
                               "buttontransparent",
                               "buttontransparentcolor"}};
// The fixed cells have their own font keys, and these get the same defaults as the plain ones
// because ParseKey looks at the ending. "linescolor" is a Color by its ending too, not a list of
// lines.
const TqsDescriptorSchema Grid{"grid",
                               "TqsDataSkinGridControl",
                               nullptr,
                               {"fixedcellrect",
                                "selectcellrect",
                                "focuscellrect",
                                "fixedcellleftoffset",
                                "fixedcellrightoffset",
                                "fixedcelltextrect",
                                "cellleftoffset",
                                "cellrightoffset",
                                "celltextrect",
                                "linescolor",
                                "bgcolor",
                                "bgpictureindex:i=-1",
                                "fontname",
                                "fontheight",
                                "fontstyle",
                                "fontcolor",
                                "selectfontcolor",
                                "focusfontcolor",
                                "fixedfontname",
                                "fixedfontheight",
                                "fixedfontstyle",
                                "fixedfontcolor",
                                "cellstretcheffect",
                                "fixedcellstretcheffect",
                                "showfocus"}};
// Shared base for the schemas that follow. It stands in neither lookup list, so it is reached only
// as a Parent. Its rule reaches the children through Rules(), which keeps their "framescount" at 1
// or more after loading.
const TqsDescriptorSchema Frame{"",
                                "TqsDataSkinFrameControl",
                                nullptr,
                                {"framescount:i=1", "framesplacement"},
                                srFramesAtLeastOne};
const TqsDescriptorSchema Animate{"animate", "TqsDataSkinAnimateControl", &Frame, {}};
const TqsDescriptorSchema Switch{"switch", "TqsDataSkinSwitchControl", &Frame, {}};
const TqsDescriptorSchema FrameGauge{"framegauge", "TqsDataSkinFrameGauge", &Frame, {}};
// "kind" says nothing about its type, and the code differs by schema: "rk" here selects the
// regulator enumeration, while "gk" in GaugeObject selects the gauge one.
const TqsDescriptorSchema FrameRegulator{
    "frameregulator", "TqsDataSkinFrameRegulator", &Frame, {"kind:rk"}};

// "itemoffset1" would be Int by its name as well; the annotation is there to carry the default 3.
// "gripoffset1" has none and defaults to 0.
const TqsDescriptorSchema ControlBar{"controlbar",
                                     "TqsDataSkinControlBar",
                                     nullptr,
                                     {"itemrect",
                                      "bgpictureindex:i=-1",
                                      "hgriprect",
                                      "vgriprect",
                                      "gripoffset1",
                                      "gripoffset2",
                                      "itemstretcheffect",
                                      "itemoffset1:i=3",
                                      "itemoffset2:i=3",
                                      "itemtransparent",
                                      "itemtransparentcolor",
                                      "griptransparent",
                                      "griptransparentcolor"}};
// The srNoFrame rule clears the four corner points and the client rectangle that the custom
// control base would otherwise take from the skin. It works only for schemas in CustomControls,
// whose base has those fields.
const TqsDescriptorSchema UpDown{"updown",
                                 "TqsDataSkinUpDownControl",
                                 nullptr,
                                 {"upbuttonrect",
                                  "activeupbuttonrect",
                                  "downupbuttonrect",
                                  "downbuttonrect",
                                  "activedownbuttonrect",
                                  "downdownbuttonrect"},
                                 srNoFrame};
// "listboxname" needs ":s", since only names ending in "fontname" are text without an annotation.
const TqsDescriptorSchema ComboBox{
    "combobox", "TqsDataSkinComboBox", nullptr, {"activeskinrect",    "itemrect",
                                                 "activeitemrect",    "focusitemrect",
                                                 "itemleftoffset",    "itemrightoffset",
                                                 "itemtextrect",      "fontname",
                                                 "fontheight",        "fontstyle",
                                                 "fontcolor",         "focusfontcolor",
                                                 "activefontcolor",   "listboxname:s",
                                                 "buttonrect",        "activebuttonrect",
                                                 "downbuttonrect",    "unenabledbuttonrect",
                                                 "itemstretcheffect", "focusitemstretcheffect",
                                                 "showfocus"}};
// The three scroll bar keys hold names and carry text defaults: a skin that leaves out
// "vscrollbarname" gets the default "vscrollbar". The text after "=" is taken as it stands,
// without quotes.
const TqsDescriptorSchema ListBox{"listbox",
                                  "TqsDataSkinListBox",
                                  nullptr,
                                  {"itemrect",
                                   "activeitemrect",
                                   "focusitemrect",
                                   "itemleftoffset",
                                   "itemrightoffset",
                                   "itemtextrect",
                                   "fontname",
                                   "fontheight",
                                   "fontstyle",
                                   "fontcolor",
                                   "activefontcolor",
                                   "focusfontcolor",
                                   "captionrect",
                                   "captionfontname",
                                   "captionfontheight",
                                   "captionfontstyle",
                                   "captionfontcolor",
                                   "upbuttonrect",
                                   "activeupbuttonrect",
                                   "downupbuttonrect",
                                   "downbuttonrect",
                                   "activedownbuttonrect",
                                   "downdownbuttonrect",
                                   "checkbuttonrect",
                                   "activecheckbuttonrect",
                                   "downcheckbuttonrect",
                                   "vscrollbarname:s=vscrollbar",
                                   "hscrollbarname:s=hscrollbar",
                                   "bothhscrollbarname:s=bothhscrollbar",
                                   "showfocus"}};
// Takes over every key of ListBox through the parent and adds the three for the check mark. The
// whole keyword is compared, so "checklistbox" is not mistaken for "listbox".
const TqsDescriptorSchema CheckListBox{"checklistbox",
                                       "TqsDataSkinCheckListBox",
                                       &ListBox,
                                       {"checkimagerect", "itemcheckrect", "uncheckimagerect"}};
// "trackarea" is a Rect through the "area" ending, and "thumbminsize" and "thumbminpagesize" are
// Int through "size".
const TqsDescriptorSchema ScrollBar{"scrollbar",
                                    "TqsDataSkinScrollBarControl",
                                    nullptr,
                                    {"trackarea",          "upbuttonrect",
                                     "activeupbuttonrect", "downupbuttonrect",
                                     "downbuttonrect",     "activedownbuttonrect",
                                     "downdownbuttonrect", "thumbrect",
                                     "activethumbrect",    "downthumbrect",
                                     "thumboffset1",       "thumboffset2",
                                     "thumbtransparent",   "thumbtransparentcolor",
                                     "thumbstretcheffect", "thumbminsize",
                                     "thumbminpagesize",   "glyphrect",
                                     "activeglyphrect",    "downglyphrect",
                                     "glyphtransparent",   "glyphtransparentcolor"}};
const TqsDescriptorSchema SpinEdit{"spinedit",
                                   "TqsDataSkinSpinEditControl",
                                   nullptr,
                                   {"activeskinrect",
                                    "fontname",
                                    "fontheight",
                                    "fontstyle",
                                    "fontcolor",
                                    "activefontcolor",
                                    "disabledfontcolor",
                                    "upbuttonrect",
                                    "activeupbuttonrect",
                                    "downupbuttonrect",
                                    "downbuttonrect",
                                    "activedownbuttonrect",
                                    "downdownbuttonrect"}};
const TqsDescriptorSchema Edit{"edit",
                               "TqsDataSkinEditControl",
                               nullptr,
                               {"activeskinrect",
                                "fontname",
                                "fontheight",
                                "fontstyle",
                                "fontcolor",
                                "disabledfontcolor",
                                "activefontcolor",
                                "buttonrect",
                                "activebuttonrect",
                                "downbuttonrect",
                                "unenabledbuttonrect"}};
// Adds two background colours to the keys of Edit. A key added to Edit therefore appears in memos
// as well.
const TqsDescriptorSchema Memo{
    "memo", "TqsDataSkinMemoControl", &Edit, {"bgcolor", "activebgcolor"}};
// The colour type would follow from the name; the annotation is written out because a default can
// only stand after a type code.
const TqsDescriptorSchema StdLabel{
    "stdlabel",
    "TqsDataSkinStdLabelControl",
    nullptr,
    {"fontname", "fontheight", "fontstyle", "fontcolor", "activefontcolor:c=16711680"}};
const TqsDescriptorSchema Label{"label",
                                "TqsDataSkinLabelControl",
                                nullptr,
                                {"fontname", "fontheight", "fontstyle", "fontcolor"}};
// "symbols" is a list of lines and needs "ll"; the two symbol sizes are Int by their endings.
const TqsDescriptorSchema BitLabel{"bitlabel",
                                   "TqsDataSkinBitLabelControl",
                                   nullptr,
                                   {"skintextrect", "symbolwidth", "symbolheight", "symbols:ll"}};
const TqsDescriptorSchema Splitter{
    "splitter",
    "TqsDataSkinSplitterControl",
    nullptr,
    {"gripperrect", "grippertransparent", "grippertransparentcolor"}};
const TqsDescriptorSchema ScrollBox{
    "scrollbox", "TqsDataSkinScrollBoxControl", nullptr, {"bgpictureindex:i=-1"}};
// "alignment" matches by its full name and is kept in the bag as an Integer, so it is read back
// with IntValue.
const TqsDescriptorSchema Panel{"panel",
                                "TqsDataSkinPanelControl",
                                nullptr,
                                {"bgpictureindex:i=-1",
                                 "captionrect",
                                 "alignment",
                                 "fontname",
                                 "fontheight",
                                 "fontstyle",
                                 "fontcolor",
                                 "checkimagerect",
                                 "uncheckimagerect",
                                 "markframerect",
                                 "framerect",
                                 "frametextrect",
                                 "frameleftoffset",
                                 "framerightoffset",
                                 "gripperrect",
                                 "grippertransparent",
                                 "grippertransparentcolor"}};
// Every type here follows from the name: the rectangles, offsets and font keys by their endings,
// and "buttonstransparent" as Bool because nothing else matches.
const TqsDescriptorSchema ExPanel{"expanel",
                                  "TqsDataSkinExPanelControl",
                                  nullptr,
                                  {"rollhskinrect",
                                   "rollvskinrect",
                                   "rollleftoffset",
                                   "rollrightoffset",
                                   "rolltopoffset",
                                   "rollbottomoffset",
                                   "rollvcaptionrect",
                                   "rollhcaptionrect",
                                   "closebuttonrect",
                                   "closebuttonactiverect",
                                   "closebuttondownrect",
                                   "hrollbuttonrect",
                                   "hrollbuttonactiverect",
                                   "hrollbuttondownrect",
                                   "hrestorebuttonrect",
                                   "hrestorebuttonactiverect",
                                   "hrestorebuttondownrect",
                                   "vrollbuttonrect",
                                   "vrollbuttonactiverect",
                                   "vrollbuttondownrect",
                                   "vrestorebuttonrect",
                                   "vrestorebuttonactiverect",
                                   "vrestorebuttondownrect",
                                   "captionrect",
                                   "fontname",
                                   "fontheight",
                                   "fontstyle",
                                   "fontcolor",
                                   "buttonstransparent",
                                   "buttonstransparentcolor"}};

// Schemas on the plain root and on the custom control.
const TqsDescriptorSchema *const RootControls[] = {&Bevel,
                                                   &Slider,
                                                   &TreeView,
                                                   &ListView,
                                                   &RichEdit,
                                                   &MainMenuBar,
                                                   &Tab,
                                                   &Grid,
                                                   &Animate,
                                                   &Switch,
                                                   &FrameGauge,
                                                   &FrameRegulator,
                                                   &StdLabel};
// The list a schema stands in decides which class CreateControlDescriptor builds, and with it the
// shared fields that Base::VisitFields handles. Moving an entry between the two lists changes what
// is read from the skin.
const TqsDescriptorSchema *const CustomControls[] = {&ControlBar,
                                                     &UpDown,
                                                     &ComboBox,
                                                     &ListBox,
                                                     &CheckListBox,
                                                     &ScrollBar,
                                                     &SpinEdit,
                                                     &Edit,
                                                     &Memo,
                                                     &Label,
                                                     &BitLabel,
                                                     &Splitter,
                                                     &ScrollBox,
                                                     &Panel,
                                                     &ExPanel};

// --- the object family ---

const TqsDescriptorSchema UserObject{
    "userobject", "TqsDataUserObject", nullptr, {}, srOnlyUserKeys};
// Has no keys of its own, so just the fields of the object base are read. The control family also
// has a "switch"; the two do not clash because each family searches its own lists.
const TqsDescriptorSchema SwitchObject{"switch", "TqsDataSkinSwitch", nullptr, {}};
// "disableskinrsect" does not end in "rect", so it needs ":r" to be read as a rectangle instead of
// a Bool.
const TqsDescriptorSchema ButtonObject{
    "button", "TqsDataSkinButton", nullptr, {"downrect", "disableskinrsect:r", "groupindex:i=-1"}};
// Its parent's keys are visited first, then these. "command" needs the code "cm", which stores the
// command's number as an Integer.
const TqsDescriptorSchema StdButton{
    "stdbutton",
    "TqsDataSkinStdButton",
    &ButtonObject,
    {"command:cm", "restorerect", "restoreactiverect", "restoredownrect", "restoreinactiverect"}};
// Differs from StdButton only in keyword and class name. Visiting it climbs two levels, so
// ButtonObject's keys come first and StdButton's after them.
const TqsDescriptorSchema MainMenuBarButton{
    "mainmenubarbutton", "TqsDataSkinMainMenuBarButton", &StdButton, {}};
// "light" and "shadow" are flags, while "lightcolor" and "shadowcolor" are colours by their
// ending. "animateinterval" is annotated only to set the default 25.
const TqsDescriptorSchema Caption{"caption",
                                  "TqsDataSkinCaption",
                                  nullptr,
                                  {"defaultcaption",
                                   "textrect",
                                   "fontname",
                                   "fontheight",
                                   "fontstyle",
                                   "fontcolor",
                                   "activefontcolor",
                                   "alignment",
                                   "shadow",
                                   "shadowcolor",
                                   "light",
                                   "lightcolor",
                                   "activelightcolor",
                                   "activeshadowcolor",
                                   "framerect",
                                   "activeframerect",
                                   "frametextrect",
                                   "frameleftoffset",
                                   "framerightoffset",
                                   "stretcheffect",
                                   "animateskinrect",
                                   "framecount",
                                   "animateinterval:i=25",
                                   "inactiveanimation",
                                   "fullframe"}};
// This "trackbar" belongs to the object family; the control of the same keyword has a class of its
// own, chosen in CreateControlDescriptor. The srNoMorphing rule switches Morphing off after
// loading, whatever the skin says.
const TqsDescriptorSchema TrackBarObject{"trackbar",
                                         "TqsDataSkinTrackBar",
                                         nullptr,
                                         {"buttonrect",
                                          "activebuttonrect",
                                          "beginpoint",
                                          "endpoint",
                                          "minvalue:i",
                                          "maxvalue:i",
                                          "mousedownchangevalue",
                                          "buttontransparent",
                                          "buttontransparentcolor"},
                                         srNoMorphing};
const TqsDescriptorSchema GaugeObject{
    "gauge", "TqsDataSkinGauge", nullptr, {"minvalue:i", "maxvalue:i", "kind:gk"}};
// "countframes" ends in "frames", not "count", so it is annotated; "framesplacement" is recognised
// by its full name.
const TqsDescriptorSchema FrameGaugeObject{
    "framegauge",
    "TqsDataSkinFrameGaugeObject",
    nullptr,
    {"minvalue:i", "maxvalue:i", "countframes:i", "framesplacement"}};
const TqsDescriptorSchema FrameRegulatorObject{
    "frameregulator",
    "TqsDataSkinFrameRegulatorObject",
    nullptr,
    {"minvalue:i", "maxvalue:i", "countframes:i", "framesplacement", "kind:rk"}};
const TqsDescriptorSchema LabelObject{"label",
                                      "TqsDataSkinLabel",
                                      nullptr,
                                      {"fontname",
                                       "fontheight",
                                       "fontstyle",
                                       "fontcolor",
                                       "activefontcolor",
                                       "alignment",
                                       "textvalue:s"}};
const TqsDescriptorSchema BitLabelObject{"bitlabel",
                                         "TqsDataSkinBitLabel",
                                         nullptr,
                                         {"textvalue:s",
                                          "symbolwidth",
                                          "symbolheight",
                                          "symbols:ll",
                                          "transparent",
                                          "transparentcolor:c=16711935"},
                                         srNoMorphing};
// "countframes" starts at 1 and "timerinterval" at 50 when the skin leaves them out.
const TqsDescriptorSchema AnimateObject{"animate",
                                        "TqsDataSkinAnimate",
                                        nullptr,
                                        {"countframes:i=1",
                                         "cycle",
                                         "buttonstyle",
                                         "timerinterval:i=50",
                                         "command:cm",
                                         "downskinrect",
                                         "restorerect",
                                         "restoreactiverect",
                                         "restoredownrect",
                                         "restoreinactiverect"},
                                        srNoMorphing};
// "useimagecolor" ends in "color" but is a flag, so ":b" overrides the type taken from the name.
// The srActiveRectFallback rule names its rectangle pairs in AfterLoad, so renaming the check,
// radio or arrow keys here means changing them there too.
const TqsDescriptorSchema MenuItem{"menuitem",
                                   "TqsDataSkinMenuItem",
                                   nullptr,
                                   {"itemleftoffset",
                                    "itemrightoffset",
                                    "dividerrect",
                                    "dividerleftoffset",
                                    "dividerrightoffset",
                                    "textrect",
                                    "imagerect",
                                    "fontname",
                                    "fontheight",
                                    "fontstyle",
                                    "fontcolor",
                                    "activefontcolor",
                                    "unenabledfontcolor",
                                    "stretcheffect",
                                    "inactivestretcheffect",
                                    "dividerstretcheffect",
                                    "animateskinrect",
                                    "framecount",
                                    "animateinterval:i=25",
                                    "inactiveanimation",
                                    "useimagecolor:b",
                                    "imagecolor",
                                    "activeimagecolor",
                                    "inactivetransparent",
                                    "checkimagerect",
                                    "activecheckimagerect",
                                    "radioimagerect",
                                    "activeradioimagerect",
                                    "arrowimagerect",
                                    "activearrowimagerect"},
                                   srActiveRectFallback};
const TqsDescriptorSchema MainMenuItem{"mainmenuitem",
                                       "TqsDataSkinMainMenuItem",
                                       nullptr,
                                       {"itemleftoffset",
                                        "itemrightoffset",
                                        "downrect",
                                        "textrect",
                                        "fontname",
                                        "fontheight",
                                        "fontstyle",
                                        "fontcolor",
                                        "activefontcolor",
                                        "downfontcolor",
                                        "unenabledfontcolor",
                                        "stretcheffect",
                                        "animateskinrect",
                                        "framecount",
                                        "animateinterval:i=25",
                                        "inactiveanimation"}};
// Adds only a keyword and class name; all its keys come from MainMenuItem.
const TqsDescriptorSchema MainMenuBarItem{
    "mainmenubaritem", "TqsDataSkinMainMenuBarItem", &MainMenuItem, {}};

// A schema has to be entered here to be found. One that is only defined above would make
// CreateObjectDescriptor return null, and ReadDescription would drop the element.
const TqsDescriptorSchema *const Objects[] = {&UserObject,
                                              &SwitchObject,
                                              &ButtonObject,
                                              &StdButton,
                                              &MainMenuBarButton,
                                              &Caption,
                                              &TrackBarObject,
                                              &GaugeObject,
                                              &FrameGaugeObject,
                                              &FrameRegulatorObject,
                                              &LabelObject,
                                              &BitLabelObject,
                                              &AnimateObject,
                                              &MenuItem,
                                              &MainMenuItem,
                                              &MainMenuBarItem};

// Compares the whole keyword, case included, and returns the first match or null. The array is
// taken by reference, so its length comes from the type and a new entry needs no count to be
// changed.
template<std::size_t N>
const TqsDescriptorSchema *FindSchema(const TqsDescriptorSchema *const (&List)[N],
                                      const QString &Keyword)
{
    for (const TqsDescriptorSchema *s : List) {
        if (Keyword == QLatin1String(s->Keyword)) {
            return s;
        }
    }
    return nullptr;
}

} // namespace

bool TqsSkinValueBag::Has(const QString &Key) const
{
    return Find(Key) != nullptr;
}

// A missing key and a key of another type both read as 0, so use Has to tell a stored 0 from no
// value. Enumerations can be read this way, since VisitEnum stores their numbers.
Integer TqsSkinValueBag::IntValue(const QString &Key) const
{
    return Get<Integer>(Find(Key));
}

bool TqsSkinValueBag::BoolValue(const QString &Key) const
{
    return Get<bool>(Find(Key));
}

// Gives an empty rectangle for a missing key, which lets callers such as TqsTabSheetSkin::Refresh
// test IsEmpty() alone to choose a fallback.
TRect TqsSkinValueBag::RectValue(const QString &Key) const
{
    return Get<TRect>(Find(Key));
}

QString TqsSkinValueBag::StrValue(const QString &Key) const
{
    return Get<QString>(Find(Key));
}

// Replaces the value where the key already stands, or appends the key at the end, so a key occurs
// at most once. The new value may be of another type; the typed readers then see that type only.
void TqsSkinValueBag::SetValue(const QString &Key, TValue Value)
{
    if (TValue *slot = Find(Key)) {
        *slot = std::move(Value);
        return;
    }
    FValues.emplace_back(Key, std::move(Value));
}

// Searches from the front and returns a pointer into the bag, so writing through it changes the
// stored value. Null means the key is absent.
TqsSkinValueBag::TValue *TqsSkinValueBag::Find(const QString &Key)
{
    for (auto &[key, value] : FValues) {
        if (key == Key) {
            return &value;
        }
    }
    return nullptr;
}

const TqsSkinValueBag::TValue *TqsSkinValueBag::Find(const QString &Key) const
{
    // The cast only lets both versions share one search; that search changes nothing, and the
    // result is const again.
    return const_cast<TqsSkinValueBag *>(this)->Find(Key);
}

// With Inherited set, goes up to the root schema first and handles keys on the way back, so
// parents' keys precede the children's. For MainMenuBarButton the order is ButtonObject,
// StdButton, MainMenuBarButton. Without it, only the schema's own keys are visited. A null schema
// ends the climb.
void TqsSkinValueBag::Visit(TSkinFieldVisitor &V, const TqsDescriptorSchema *Schema, bool Inherited)
{
    if (Schema == nullptr) {
        return;
    }
    if (Inherited) {
        Visit(V, Schema->Parent, true);
    }
    for (const char *key : Schema->Keys) {
        VisitKey(V, *this, ParseKey(key));
    }
}

// Joins the flags of the schema and all its ancestors, so a child cannot switch off a parent's
// rule. Animate, with no flags of its own, still gets srFramesAtLeastOne from Frame.
template<class Base>
Byte TqsTableDescriptor<Base>::Rules() const
{
    Byte rules = 0;
    for (const TqsDescriptorSchema *s = FSchema; s != nullptr; s = s->Parent) {
        rules = Byte(rules | s->Rules);
    }
    return rules;
}

// Serves loading and the other passes alike, with V.Loading() telling them apart. The base fields
// go before the schema's keys.
template<class Base>
void TqsTableDescriptor<Base>::VisitFields(TSkinFieldVisitor &V)
{
    const Byte rules = Rules();
    if constexpr (std::is_base_of_v<TqsDataSkinCustomControl, Base>) {
        // Outside loading, the frame fields are cleared before the base hands them to the visitor,
        // so it sees them empty. During loading this would be pointless, since the base fills them
        // afterwards; AfterLoad clears them then.
        if ((rules & srNoFrame) != 0 && !V.Loading()) {
            this->LTPoint = this->RTPoint = this->LBPoint = this->RBPoint = TPoint{};
            this->ClRect = TRect{};
        }
    }
    if constexpr (std::is_base_of_v<TqsDataSkinObject, Base>) {
        // Such an object has just these three fields. The return skips the base's fields and the
        // schema's keys, so keys added to UserObject would not be visited.
        if ((rules & srOnlyUserKeys) != 0) {
            V.Bool("rollup", this->RollUp);
            V.Rect("skinrect", this->SkinRect);
            V.Int("cursorindex", this->CursorIndex, -1);
            return;
        }
    }
    Base::VisitFields(V);
    Values.Visit(V, FSchema);
}

// Corrects loaded values by the rule flags. The if constexpr blocks exist only where Base has the
// fields concerned, so a flag set on a schema of the wrong family compiles and does nothing.
template<class Base>
void TqsTableDescriptor<Base>::AfterLoad()
{
    // The base goes first, so the rules below have the last word over anything it sets.
    Base::AfterLoad();
    const Byte rules = Rules();
    // The default 1 covers a missing key; this covers a 0 or negative count written in the skin.
    if ((rules & srFramesAtLeastOne) != 0 && Values.IntValue(QStringLiteral("framescount")) < 1) {
        Values.SetValue(QStringLiteral("framescount"), Integer(1));
    }
    if constexpr (std::is_base_of_v<TqsDataSkinCustomControl, Base>) {
        if ((rules & srNoFrame) != 0) {
            this->LTPoint = this->RTPoint = this->LBPoint = this->RBPoint = TPoint{};
            this->ClRect = TRect{};
        }
    }
    if constexpr (std::is_base_of_v<TqsDataSkinObject, Base>) {
        if ((rules & srNoMorphing) != 0) {
            this->Morphing = false;
        }
    }
    if ((rules & srActiveRectFallback) != 0) {
        for (const auto &[active, plain] : {std::pair{"activecheckimagerect", "checkimagerect"},
                                            std::pair{"activeradioimagerect", "radioimagerect"},
                                            std::pair{"activearrowimagerect", "arrowimagerect"}}) {
            // Runs after loading because the plain rectangle must already be in the bag. A skin
            // that gives only "checkimagerect" gets the same picture part for the active state.
            if (IsEmptySkinRect(Values.RectValue(QLatin1String(active)))) {
                Values.SetValue(QLatin1String(active), Values.RectValue(QLatin1String(plain)));
            }
        }
    }
}

// The member definitions are in this source file, so other files can link against them only for
// the bases instantiated here. A new base class needs a line of its own.
template class TqsTableDescriptor<TqsDataSkinControl>;
template class TqsTableDescriptor<TqsDataSkinCustomControl>;
template class TqsTableDescriptor<TqsDataSkinObject>;

// Turns a kind from the SKINCONTROLS section into a descriptor owned by the caller, or null when
// the kind is unknown. ASectionName is the name that TqsSkinData::IndexOfControlDescriptor later
// searches for. The five kinds with classes of their own are tested first, so a schema added under
// one of those keywords would not be reached.
std::unique_ptr<TqsDataSkinControl> CreateControlDescriptor(const QString &Keyword,
                                                            const QString &ASectionName)
{
    if (Keyword == QLatin1String("gauge")) {
        return std::make_unique<TqsDataSkinGaugeControl>(ASectionName);
    }
    if (Keyword == QLatin1String("button")) {
        return std::make_unique<TqsDataSkinButtonControl>(ASectionName);
    }
    if (Keyword == QLatin1String("menubutton")) {
        return std::make_unique<TqsDataSkinMenuButtonControl>(ASectionName);
    }
    if (Keyword == QLatin1String("checkradio")) {
        return std::make_unique<TqsDataSkinCheckRadioControl>(ASectionName);
    }
    if (Keyword == QLatin1String("trackbar")) {
        return std::make_unique<TqsDataSkinTrackBarControl>(ASectionName);
    }
    if (const TqsDescriptorSchema *s = FindSchema(RootControls, Keyword)) {
        return std::make_unique<TqsTableSkinControl>(ASectionName, s);
    }
    // The same schema type is used, but the descriptor is built on the custom control base, which
    // adds the corner points and client rectangle that srNoFrame clears.
    if (const TqsDescriptorSchema *s = FindSchema(CustomControls, Keyword)) {
        return std::make_unique<TqsTableSkinCustomControl>(ASectionName, s);
    }
    return nullptr;
}

// The object counterpart, for the SKINOBJECTS section. All kinds are table driven here, so a new
// one needs a schema and an entry in Objects, but no code in this function.
std::unique_ptr<TqsDataSkinObject> CreateObjectDescriptor(const QString &Keyword,
                                                          const QString &ASectionName)
{
    if (const TqsDescriptorSchema *s = FindSchema(Objects, Keyword)) {
        return std::make_unique<TqsTableSkinObject>(ASectionName, s);
    }
    return nullptr;
}
