// ExtendedItems.DISABLED_Show keeps a toolbar with a spin edit, a colour combo with its
// custom-colour button, a font-name combo and a hosted check box on the screen for a look at
// them (--gtest_also_run_disabled_tests; EXTENDED_ITEMS_SECONDS, default 5).

#include "bar_fixture.h"
#include "platform/fw/stdctrls/buttons.h"
#include "ui/bars/model/color_combo.h"
#include "ui/bars/model/control_container_item.h"
#include "ui/bars/model/font_name_combo.h"
#include "ui/bars/model/spin_edit.h"
#include "ui/bars/model/tree_view_combo.h"
#include "ui/bars/windows/combo_controls.h"

#include <QEventLoop>
#include <QTimer>

namespace {

using ExtendedItems = TBarFixture;

// Checks nothing by assertion: it builds the items, links them to one bar, shows the bar and the
// form, opens the last combo, and then runs a local event loop so that the window paints and takes
// input until a timer ends it.
TEST_F(ExtendedItems, DISABLED_Show)
{
    Form->SetBounds(40, 40, 760, 200);
    Form->SetCaption(QStringLiteral("Extended items"));
    Manager->SetStyle(bmsStandard);
    auto *spin = AddItem<TqxBarSpinEdit>(QStringLiteral("Gain"));
    spin->SetShowCaption(true);
    spin->SetWidth(70);
    spin->SetMinValue(-20);
    spin->SetMaxValue(20);
    spin->SetPrefix(QStringLiteral(" dB"));
    // Set after both limits, so -6 meets the range -20 to 20 already in place.
    spin->SetValue(-6);
    auto *colors = AddItem<TqxBarColorCombo>(QStringLiteral("Colour"));
    colors->SetWidth(130);
    colors->SetShowCustomColorButton(true);
    colors->SetColor(0x3366CC);
    auto *fonts = AddItem<TqxBarFontNameCombo>(QStringLiteral("Font"));
    // Index 0 exists only when the list holds at least one font.
    if (fonts->Items()->Count() > 0) {
        fonts->SetItemIndex(0);
    }
    auto *check = new TCheckBox(Form.get());
    check->SetName(QStringLiteral("LoopCheck"));
    check->SetCaption(QStringLiteral("Loop"));
    check->SetParent(Form.get());
    check->SetBounds(0, 0, 60, 20);
    auto *host = AddItem<TqxBarControlContainerItem>(QStringLiteral("Loop"));
    // No control is ever handed to this container, so the toolbar also shows one with nothing to
    // host.
    auto *empty = AddItem<TqxBarControlContainerItem>(QStringLiteral("Empty"));
    empty->SetName(QStringLiteral("EmptyPlace"));
    auto *kinds = AddItem<TqxBarTreeViewCombo>(QStringLiteral("Kind"));
    // A null parent makes a top-level node: Fruit and Nuts are roots, with Apple and Pear under
    // Fruit.
    TTreeNode *fruit = kinds->Items()->AddChild(nullptr, QStringLiteral("Fruit"));
    kinds->Items()->AddChild(fruit, QStringLiteral("Apple"));
    kinds->Items()->AddChild(fruit, QStringLiteral("Pear"));
    kinds->Items()->AddChild(nullptr, QStringLiteral("Nuts"));
    TqxBar *bar = AddBar(QStringLiteral("Tools"));
    bar->ItemLinks()->AddItem(AddItem(QStringLiteral("Play")));
    bar->ItemLinks()->AddItem(spin);
    bar->ItemLinks()->AddItem(colors);
    bar->ItemLinks()->AddItem(fonts);
    bar->ItemLinks()->AddItem(host);
    bar->ItemLinks()->AddItem(empty);
    bar->ItemLinks()->AddItem(kinds);
    bar->Show();
    // Until here the check box is a plain child of the form; its host takes it over once the bar
    // has been shown.
    host->SetControl(check);
    Form->Show();
    // The tree's drop-down opens with its frame.
    const Integer last = bar->ItemLinks()->Count() - 1;
    // The tree combo must stay the last link added: with seven links this is index 6. A link
    // without a combo control gives null and is skipped.
    if (auto *control
        = dynamic_cast<TCustomqxBarComboControl *>(bar->ItemLinks()->Links(last)->Control())) {
        control->SetDroppedDown(true);
    }
    bool ok = false;
    const int seconds = qEnvironmentVariableIntValue("EXTENDED_ITEMS_SECONDS", &ok);
    QEventLoop loop;
    // An unset or non-numeric variable leaves ok false, giving 5 * 1000 = 5000 ms. The timer is
    // armed before exec, which blocks until quit.
    QTimer::singleShot((ok ? seconds : 5) * 1000, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace
