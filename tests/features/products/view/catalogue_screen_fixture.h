#pragma once

// The event headers come first: their text forms must be declared before the Bloc template.
#include "features/category/bloc/category_event.h"
#include "features/products/bloc/products_event.h"

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "features/category/bloc/category_bloc.h"
#include "features/products/bloc/products_bloc.h"
#include "shared/bloc/bloc_observer.h"
#include "shared/navigation/app_navigator.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/show_app_dialog.h"
#include "support/wait.h"

#include "support/recorders.h"

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

// A catalogue screen in a window of its own, over the real state machines, services and a real
// database file. Dialogs are answered by the test; snack bars show in the window.
class CatalogueScreenFixture : public ::testing::Test {
protected:
    CatalogueScreenFixture()
    {
        configureDependencies(registry, folder.path());
        registry.get<AppDatabase>()->init();
        productsBloc = registry.get<ProductsBloc>();
        categoryBloc = registry.get<CategoryBloc>();
        window.resize(1280, 800);
        new QVBoxLayout(&window);
        window.layout()->setContentsMargins(0, 0, 0, 0);
        AppSnackbar::setHost(&window);
        BlocBase::setObserver(&recorder);
    }

    ~CatalogueScreenFixture() override
    {
        BlocBase::setObserver(nullptr);
        AppDialogs::setTestHook({});
        AppSnackbar::setHost(nullptr);
    }

    // Shows `page` in the window and waits until its first load has been answered.
    template <typename Page> Page* show(Page* page, const std::function<bool()>& loaded)
    {
        window.layout()->addWidget(page);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_TRUE(waitUntil(loaded));
        return page;
    }

    template <typename T = QWidget> T* find(const QString& name) const
    {
        return window.findChild<T*>(name);
    }

    // Answers the next dialogs, each once the screen is waiting for it, as a person would.
    void answerDialogs(std::function<void(QDialog&)> answer)
    {
        AppDialogs::setTestHook([this, answer = std::move(answer)](QDialog& dialog) {
            ++dialogsShown;
            QTimer::singleShot(0, &dialog, [&dialog, answer] { answer(dialog); });
        });
    }

    static void click(QDialog& dialog, const QString& buttonName)
    {
        auto* button = dialog.findChild<QPushButton*>(buttonName);
        ASSERT_NE(button, nullptr) << qPrintable(buttonName);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    static QString messageOf(QDialog& dialog)
    {
        return dialog.findChild<QLabel*>(QStringLiteral("confirmDialogMessage"))->text();
    }

    CategoryModel addCategory(const QString& name)
    {
        return registry.get<CategoryHelper>()->addCategory(name);
    }

    ProductModel addProduct(const QString& name, const QString& category, double price = 10,
                            qint64 stock = 5, const QString& barcode = {})
    {
        ProductModel product;
        product.name = name;
        product.category = category;
        product.price = price;
        product.stock = stock;
        product.barcode = barcode;
        return registry.get<ProductsHelper>()->addProduct(product);
    }

    bool snackbarShows(const QString& text, SnackbarKind kind) const
    {
        return AppSnackbar::current() == SnackbarMessage{text, kind};
    }

    // The events sent so far whose text starts with `prefix`.
    QStringList eventsStartingWith(const QString& prefix) const
    {
        QStringList matching;
        for (const QString& event : recorder.events) {
            if (event.startsWith(prefix)) {
                matching.append(event);
            }
        }
        return matching;
    }

    QTemporaryDir folder;
    ServiceLocator registry;
    std::shared_ptr<ProductsBloc> productsBloc;
    std::shared_ptr<CategoryBloc> categoryBloc;
    EventRecorder recorder;
    RecordingNavigator navigator;
    int counterRefreshes = 0;
    std::function<void()> refreshCounter = [this] { ++counterRefreshes; };
    int dialogsShown = 0;
    QWidget window;
};
