#pragma once

#include "data/helper/category_helper.h"
#include "data/helper/products_helper.h"
#include "shared/result/business_rule_error.h"
#include "support/fake_clock.h"
#include "support/temp_database.h"

#include <gtest/gtest.h>

#include <functional>

// A real database with the two catalogue helpers over it and a clock that moves a microsecond
// per reading-heavy operation, so generated ids stay unique.
class CatalogueFixture : public ::testing::Test {
protected:
    CatalogueFixture()
    {
        using namespace std::chrono;
        clock->set(sys_days{2025y / March / 7} + 10h);
    }

    CategoryModel category(const QString& name)
    {
        clock->advance(std::chrono::microseconds(1));
        return categories.addCategory(name);
    }

    ProductModel product(const QString& name, const QString& categoryName, const QString& barcode = {})
    {
        clock->advance(std::chrono::microseconds(1));
        ProductModel model;
        model.name = name;
        model.price = 10;
        model.category = categoryName;
        model.barcode = barcode;
        model.stock = 5;
        return products.addProduct(model);
    }

    // The user-facing message of the business rule that `call` breaks; empty when it breaks none.
    static QString ruleMessage(const std::function<void()>& call)
    {
        try {
            call();
        } catch (const BusinessRuleError& error) {
            return error.message();
        }
        return {};
    }

    static QStringList names(const QList<ProductPtr>& list)
    {
        QStringList result;
        for (const ProductPtr& p : list) {
            result << p->name;
        }
        return result;
    }

    TempDatabase database;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    ProductsHelper products{database.appDatabase(), clock};
    CategoryHelper categories{database.appDatabase(), clock};
};
