#pragma once

#include <QString>

#include <memory>

// One category. Like products, held by pointer and compared by identity.
struct CategoryModel {
    QString id;
    QString name;
};

using CategoryPtr = std::shared_ptr<const CategoryModel>;
