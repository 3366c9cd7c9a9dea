/*
 * Keeps the categories table: it lists the categories sorted by name ignoring case, adds and
 * renames them after a case-insensitive check against the other names, and deletes one only while
 * no product row refers to it. Every method runs its statements on the connection AppDatabase
 * hands out. Adds and renames stamp times read from the injected Clock. Adding and renaming both
 * call isCategoryNameTaken before they write, and a clash throws BusinessRuleError with the shared
 * message.
 */
#include "data/helper/category_helper.h"

#include "data/database/app_database.h"
#include "data/database/sql_values.h"
#include "shared/result/business_rule_error.h"
#include "shared/time/clock.h"
#include "shared/time/time_text.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>

namespace {

// One message shared by addCategory and updateCategory, so both refusals read alike.
const QString categoryExists = QStringLiteral("Category already exists");

} // namespace

CategoryHelper::CategoryHelper(std::shared_ptr<AppDatabase> database, std::shared_ptr<const Clock> clock)
    : _database(std::move(database))
    , _clock(std::move(clock))
{
}

QList<CategoryPtr> CategoryHelper::getCategories()
{
    // In SQLite, NOCASE folds only ASCII letters, so "apple" sorts beside "Apple" while letters
    // outside ASCII still compare by their bytes.
    SQLite::Statement query(_database->database(),
                            "SELECT id, name FROM categories ORDER BY name COLLATE NOCASE ASC");
    QList<CategoryPtr> categories;
    while (query.executeStep()) {
        categories.append(std::make_shared<const CategoryModel>(
            CategoryModel{sql::text(query.getColumn(0)), sql::text(query.getColumn(1))}));
    }
    return categories;
}

QStringList CategoryHelper::getCategoryNamesWithAll()
{
    // "All" sits at index 0, so index i of the result is category i - 1 of getCategories().
    QStringList names{QStringLiteral("All")};
    for (const CategoryPtr& category : getCategories()) {
        names << category->name;
    }
    return names;
}

// Compares the trimmed name ignoring case. excludeId leaves one row out, so renaming "tea" to
// "Tea" on its own id is not a clash.
bool CategoryHelper::isCategoryNameTaken(const QString& name, const std::optional<QString>& excludeId)
{
    SQLite::Statement query(_database->database(),
                            excludeId ? "SELECT id FROM categories WHERE name = ? COLLATE NOCASE "
                                        "AND id != ? LIMIT 1"
                                      : "SELECT id FROM categories WHERE name = ? COLLATE NOCASE LIMIT 1");
    // Only the name is trimmed; the excluded id is compared exactly as given.
    query.bind(1, name.trimmed().toStdString());
    if (excludeId) {
        query.bind(2, excludeId->toStdString());
    }
    return query.executeStep();
}

CategoryModel CategoryHelper::addCategory(const QString& name)
{
    const QString trimmed = name.trimmed();
    // The check and the insert both use the trimmed text, so the name that was tested is the name
    // that is stored.
    if (isCategoryNameTaken(trimmed)) {
        throw BusinessRuleError(categoryExists);
    }
    // One timestamp fills both created_at and updated_at. sync_version starts at 0, and
    // updateCategory raises it by one per rename.
    const QString timestamp = timetext::localIso(_clock->now());
    const QString id = timetext::microsecondId(_clock->now());
    SQLite::Statement insert(_database->database(),
                             "INSERT INTO categories (id, name, created_at, updated_at, sync_version) "
                             "VALUES (?, ?, ?, ?, 0)");
    sql::bindAll(insert, {id, trimmed, timestamp, timestamp});
    insert.exec();
    return CategoryModel{id, trimmed};
}

std::optional<CategoryModel> CategoryHelper::updateCategory(const CategoryModel& category)
{
    const QString trimmed = category.name.trimmed();
    if (isCategoryNameTaken(trimmed, category.id)) {
        throw BusinessRuleError(categoryExists);
    }
    SQLite::Statement update(_database->database(),
                             "UPDATE categories SET name = ?, updated_at = ?, "
                             "sync_version = sync_version + 1 WHERE id = ?");
    sql::bindAll(update, {trimmed, timetext::localIso(_clock->now()), category.id});
    // The name check runs first, so an unknown id whose new name clashes throws instead of
    // returning nothing. exec() returns the rows changed, which is zero when no row has the id.
    if (update.exec() == 0) {
        return std::nullopt;
    }
    return CategoryModel{category.id, trimmed};
}

bool CategoryHelper::deleteCategory(const QString& id)
{
    SQLite::Database& database = _database->database();
    SQLite::Statement count(database, "SELECT COUNT(*) AS count FROM products WHERE category_id = ?");
    count.bind(1, id.toStdString());
    // COUNT(*) always yields one row. Any count above zero refuses, because the query does not
    // look at is_active.
    if (count.executeStep() && count.getColumn(0).getInt64() > 0) {
        throw BusinessRuleError(QStringLiteral("Category is used by products"));
    }
    SQLite::Statement remove(database, "DELETE FROM categories WHERE id = ?");
    remove.bind(1, id.toStdString());
    // False when no category had the id.
    return remove.exec() > 0;
}
