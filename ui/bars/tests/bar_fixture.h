#pragma once

// A form with a bar manager, the bar library started for the test and ended after it.

#include "platform/fw/forms/forms.h"
#include "ui/bars/library/bar_unit.h"
#include "ui/bars/model/bar.h"
#include "ui/bars/model/bar_manager.h"
#include "ui/bars/model/button_items.h"
#include "ui/bars/model/item_registry.h"
#include "ui/bars/model/sub_items.h"

#include <QCoreApplication>
#include <QEvent>
#include <QStringList>

#include <gtest/gtest.h>

class TBarFixture : public ::testing::Test
{
protected:
    TBarFixture()
    {
        InitializeBarUnit();
        Form.reset(new TForm(nullptr));
        Form->SetBounds(20, 20, 400, 300);
        Manager = new TqxBarManager(Form.get());
    }
    ~TBarFixture() override
    {
        Form.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        FinalizeBarUnit();
    }

    template<class T = TqxBarButton>
    T *AddItem(const QString &ACaption, Integer ACategory = -1)
    {
        T *item = new T(Form.get());
        item->SetCaption(ACaption);
        if (ACategory >= 0) {
            item->SetCategory(ACategory);
        }
        return item;
    }

    TqxBar *AddBar(const QString &AName)
    {
        TqxBar *bar = Manager->Bars()->Add();
        bar->SetName(AName);
        bar->SetCaption(AName);
        return bar;
    }

    /// The names of the items a bar links, in order (an empty name for a link without an item).
    static QStringList LinkNames(TqxBar *ABar)
    {
        QStringList names;
        for (Integer i = 0; i < ABar->ItemLinks()->Count(); ++i) {
            TqxBarItem *item = ABar->ItemLinks()->Links(i)->Item();
            names.append(item != nullptr ? item->Name() : QString());
        }
        return names;
    }

    TOwnedPtr<TForm> Form;
    TqxBarManager *Manager = nullptr;
};
