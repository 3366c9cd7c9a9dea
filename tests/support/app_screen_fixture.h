#pragma once

// For widget tests: the real application window, in the theme the test program installs, on a
// temporary database with first-run setup done, and the means to save what it shows as PNG files
// for people to look at. The files go to $TILLORA_SCREENS_DIR, or to "screens" in the build
// folder.

#include "app/my_app.h"
#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "data/helper/sales_helper.h"
#include "shared/billing/tax_calculation.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/show_app_dialog.h"
#include "support/fake_report_file_platform.h"
#include "support/fake_transfer_file_chooser.h"
#include "support/memory_preferences_store.h"
#include "support/wait.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

class AppScreenFixture : public ::testing::Test {
protected:
    inline static const QList<QSize> windowSizes{{1280, 800}, {800, 600}};

    AppScreenFixture()
    {
        configureDependencies(registry, data.path());
        preferences->writeBool(QStringLiteral("setup_completed"), true);
        registry.registerLazySingleton<PreferencesStore>(
            [this](ServiceLocator&) { return preferences; });
        registry.registerLazySingleton<ReportFilePlatform>(
            [this](ServiceLocator&) { return reportFiles; });
        registry.registerLazySingleton<TransferFileChooser>(
            [this](ServiceLocator&) { return transferFiles; });
        registry.get<AppDatabase>()->init();
        app = std::make_unique<MyApp>(registry);
        app->start();
        QDir().mkpath(outputFolder());
    }

    ~AppScreenFixture() override
    {
        AppDialogs::setTestHook({});
        app.reset();
        AppSnackbar::setHost(nullptr);
    }

    static QString outputFolder()
    {
        return qEnvironmentVariable("TILLORA_SCREENS_DIR", QCoreApplication::applicationDirPath() +
                                                               QStringLiteral("/../screens"));
    }

    QWidget* window() const { return app->window(); }

    template <typename T = QWidget> T* find(const QString& name) const
    {
        return window()->findChild<T*>(name);
    }

    // The window with the dialog drawn where it stands on it.
    QImage withDialog(QDialog& dialog) const
    {
        QImage image = window()->grab().toImage();
        QPainter painter(&image);
        painter.drawPixmap(dialog.geometry().topLeft() - window()->geometry().topLeft(),
                           dialog.grab());
        return image;
    }

    // Runs `open`, waits `settleMs` after the dialog shows, saves the window with the dialog on
    // it and closes the dialog.
    void saveWithDialog(const QString& name, QSize size, const std::function<void()>& open,
                        int settleMs)
    {
        bool saved = false;
        AppDialogs::setTestHook([&](QDialog& dialog) {
            QTimer::singleShot(settleMs, &dialog, [&] {
                save(withDialog(dialog), name, size);
                dialog.reject();
                saved = true;
            });
        });
        open();
        EXPECT_TRUE(waitUntil([&saved] { return saved; })) << qPrintable(name);
        AppDialogs::setTestHook({});
    }

    struct StoredSale {
        ProductModel product;
        RecordedSaleModel sale;
    };

    // Stores a category, a product in it with 20 in stock, and a sale of `quantity` of it
    // without tax.
    StoredSale storeSaleOf(const QString& category, const QString& productName, double price,
                           qint64 quantity)
    {
        registry.get<CategoryHelper>()->addCategory(category);
        ProductModel product;
        product.name = productName;
        product.category = category;
        product.price = price;
        product.stock = 20;
        product = registry.get<ProductsHelper>()->addProduct(product);
        const Cart cart{std::make_shared<const CartItemModel>(
            CartItemModel{product.id, product.name, price, 0, quantity})};
        return {product, registry.get<SalesHelper>()->recordSale(
                             cart, TaxCalculation::from(cart, {false, 0}), quantity)};
    }

    static void save(const QImage& image, const QString& name, QSize size)
    {
        const QString path =
            QDir(outputFolder())
                .filePath(
                    QStringLiteral("%1-%2x%3.png").arg(name).arg(size.width()).arg(size.height()));
        EXPECT_FALSE(image.isNull());
        EXPECT_TRUE(image.save(path)) << qPrintable(path);
    }

    QTemporaryDir data;
    ServiceLocator registry;
    std::shared_ptr<MemoryPreferencesStore> preferences =
        std::make_shared<MemoryPreferencesStore>();
    // PDF reports go to a folder of the test; no print dialog or viewer opens.
    std::shared_ptr<FakeReportFilePlatform> reportFiles =
        std::make_shared<FakeReportFilePlatform>(data.path() + QStringLiteral("/Documents"));
    // The Data group's file dialog answers as the test says.
    std::shared_ptr<FakeTransferFileChooser> transferFiles =
        std::make_shared<FakeTransferFileChooser>();
    std::unique_ptr<MyApp> app;
};
