// Opening files left by earlier versions of the program, or damaged since: each must come out at
// the current schema with every product, order and line it held, and with summaries equal to the
// sums of its orders and lines.

#include "upgrade_test_support.h"

#include "data/helper/catalogue_fixture.h"
#include "data/helper/sales_helper.h"
#include "support/fake_clock.h"
#include "support/scoped_time_zone.h"
#include "support/temp_database.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <SQLiteCpp/Database.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <ostream>
#include <string>
#include <vector>

using ::testing::AllOf;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using namespace std::chrono_literals;

namespace {

// An id the upgrade invented (32 hexadecimal digits) reads as "<random>".
std::string shown(const std::string& column)
{
    // Builds a CASE expression that shows a value as '<random>' when it is 32 characters long and
    // contains no character outside 0-9 and a-f. Ids the upgrade generates then compare equal
    // across runs, while fixed ids such as 'c1' or 'uncategorized' (13 characters) show as they
    // are.
    return "CASE WHEN length(" + column + ") = 32 AND NOT " + column +
           " GLOB '*[^0-9a-f]*' THEN '<random>' ELSE " + column + " END";
}

const std::string categoriesQuery = "SELECT " + shown("id") +
                                    ", name, created_at, updated_at, sync_version "
                                    "FROM categories ORDER BY name";
// The join shows each product's category by name, so the expected rows do not depend on category
// ids the upgrade generates.
const std::string productsQuery = R"(
    SELECT p.id, p.name, p.price, c.name, p.barcode, p.stock, p.qty, p.icon_code_point,
           p.created_at, p.updated_at, p.is_active, p.sync_version
    FROM products p JOIN categories c ON c.id = p.category_id ORDER BY p.id)";
const std::string ordersQuery = R"(
    SELECT order_number, id, total_amount, subtotal, tax_enabled, tax_percentage, tax_amount,
           tax_details_known, total_items, business_date, created_at, created_at_epoch_ms,
           updated_at, sync_version
    FROM sale_orders ORDER BY order_number)";
// Only the category snapshot is masked; line ids, order ids and product ids come from the fixtures
// and must survive as written.
const std::string linesQuery = "SELECT id, order_id, product_id, product_name_snapshot, "
                               "barcode_snapshot, " +
                               shown("category_id_snapshot") +
                               ", category_name_snapshot, qty, unit_price, line_total, "
                               "business_date, created_at FROM sale_items ORDER BY id";
const std::string dailySummaryQuery = R"(
    SELECT business_date, order_count, total_revenue, total_subtotal, total_tax, total_items,
           updated_at
    FROM daily_sales_summary ORDER BY business_date)";
const std::string productSummaryQuery = "SELECT business_date, product_key, product_id, "
                                        "product_name_snapshot, " +
                                        shown("category_id_snapshot") +
                                        ", category_name_snapshot, qty_sold, total_sales, "
                                        "updated_at FROM product_sales_daily_summary "
                                        "ORDER BY business_date, product_key";

// The summaries as recording the file's orders and lines one by one adds them up.
const std::string recomputedDailySummary = R"(
    SELECT business_date, count(*), sum(total_amount),
           sum(iif(tax_details_known = 1, subtotal, total_amount)),
           sum(iif(tax_details_known = 1, tax_amount, 0.0)), sum(total_items)
    FROM sale_orders GROUP BY business_date ORDER BY business_date)";
// Compared with the recomputed figures column by column. updated_at is left out because
// recomputing cannot know it.
const std::string storedDailySummary = R"(
    SELECT business_date, order_count, total_revenue, total_subtotal, total_tax, total_items
    FROM daily_sales_summary ORDER BY business_date)";
// The key is the product id when one is present and not blank, and otherwise 'legacy:' followed by
// the lowercased name. For example, the name "Old Biscuits" with a NULL product id groups under
// "legacy:old biscuits".
const std::string recomputedProductSummary = R"(
    SELECT business_date,
           iif(trim(ifnull(product_id, '')) <> '', product_id,
               'legacy:' || lower(product_name_snapshot)) AS product_key,
           product_name_snapshot, sum(qty), sum(line_total)
    FROM sale_items GROUP BY 1, 2, 3 ORDER BY 1, 2, 3)";
const std::string storedProductSummary = R"(
    SELECT business_date, product_key, product_name_snapshot, qty_sold, total_sales
    FROM product_sales_daily_summary ORDER BY 1, 2, 3)";

// One fixture and the rows expected in each table after opening it. Each row is the text
// rowsAsText gives for the matching query above: column values joined by '|', with NULL written as
// "NULL".
struct OldShape {
    const char* fixture;
    std::vector<std::string> categories;
    std::vector<std::string> products;
    std::vector<std::string> orders;
    std::vector<std::string> lines;
    std::vector<std::string> dailySummary;
    std::vector<std::string> productSummary;
    std::vector<std::string> settings;
};

// Lets googletest print a parameter as its fixture name in failure messages instead of as raw
// bytes.
void PrintTo(const OldShape& shape, std::ostream* out) { *out << shape.fixture; }

// The seeded defaults, as every upgraded file has them unless it stored its own value.
const std::vector<std::string> defaultSettings = {"tax_enabled|false", "tax_percentage|18",
                                                  "thank_you_note|Thank you. Visit again"};

// 2025-07-01T02:00:00.000 marks values the upgrade filled in itself when a time or date was
// missing, such as update times and the business date of order o3. A worked example of the epoch
// column: 2024-03-10T23:30:00.000 read as UTC is 1710028800 seconds at midnight plus 84600
// seconds, giving 1710113400000 milliseconds.
const OldShape oldShapes[] = {
    {
        .fixture = "v1_products_with_category_text.sql",
        // One category per product category name, in the form first written; the fallback
        // holds only the products without a usable category.
        .categories = {"<random>|Drinks|2025-07-01T02:00:00.000|2025-07-01T02:00:00.000|0",
                       "<random>|Snacks|2025-07-01T02:00:00.000|2025-07-01T02:00:00.000|0",
                       "uncategorized|Uncategorized|2025-07-01T02:00:00.000|"
                       "2025-07-01T02:00:00.000|0"},
        .products = {"p1|Masala Tea|12.5|Drinks|NULL|40|1|57779|2024-01-05T09:00:00.000|"
                     "2024-01-05T09:00:00.000|1|0",
                     "p2|Filter Coffee|20.0|Drinks|NULL|0|1|57779|2024-01-05T09:01:00.000|"
                     "2025-07-01T02:00:00.000|1|0",
                     "p3|Samosa|0.0|Snacks|NULL|10|1|57779|2025-07-01T02:00:00.000|"
                     "2024-01-06T10:00:00.000|1|0",
                     "p4|Unnamed product|5.0|Uncategorized|NULL|3|1|57779|2024-01-06T10:05:00.000|"
                     "2024-01-06T10:05:00.000|1|0",
                     "p5|Banana|6.0|Uncategorized|NULL|0|1|57779|2024-01-07T11:00:00.000|"
                     "2024-01-07T11:00:00.000|1|0"},
        // Numbered in file order; the business date is the creation date, or today's local
        // date; the time in milliseconds reads the local text as UTC.
        .orders = {"1|o1|25.0|25.0|0|0.0|0.0|0|3|2024-03-10|2024-03-10T23:30:00.000|"
                   "1710113400000|2025-07-01T02:00:00.000|0",
                   "2|o2|25.0|25.0|0|0.0|0.0|0|2|2024-03-11|2024-03-11T08:00:00.000|"
                   "1710144000000|2025-07-01T02:00:00.000|0",
                   "3|o3|6.0|6.0|0|0.0|0.0|0|0|2025-07-01|2025-07-01T02:00:00.000|"
                   "1751335200000|2025-07-01T02:00:00.000|0"},
        // Lines find their product by name in any letter case; a line of an order that no
        // longer exists is dropped.
        .lines = {"i1|o1|NULL|masala tea|NULL|<random>|Drinks|2|12.5|25.0|2024-03-10|"
                  "2024-03-10T23:30:00.000",
                  "i2|o1|NULL|Filter Coffee|NULL|<random>|Drinks|1|0.0|0.0|2024-03-10|"
                  "2024-03-10T23:30:00.000",
                  "i3|o2|NULL|Filter Coffee|NULL|<random>|Drinks|1|20.0|20.0|2024-03-11|"
                  "2024-03-11T08:00:00.000",
                  "i4|o2|NULL|Old Biscuits|NULL|NULL|NULL|1|5.0|5.0|2024-03-11|"
                  "2024-03-11T08:00:00.000",
                  "i5|o3|NULL|Banana|NULL|uncategorized|Uncategorized|1|6.0|6.0|2025-07-01|"
                  "2025-07-01T02:00:00.000"},
        .dailySummary = {"2024-03-10|1|25.0|25.0|0.0|3|2025-07-01T02:00:00.000",
                         "2024-03-11|1|25.0|25.0|0.0|2|2025-07-01T02:00:00.000",
                         "2025-07-01|1|6.0|6.0|0.0|0|2025-07-01T02:00:00.000"},
        .productSummary =
            {"2024-03-10|legacy:filter coffee|NULL|Filter Coffee|<random>|Drinks|1|0.0|"
             "2025-07-01T02:00:00.000",
             "2024-03-10|legacy:masala tea|NULL|masala tea|<random>|Drinks|2|25.0|"
             "2025-07-01T02:00:00.000",
             "2024-03-11|legacy:filter coffee|NULL|Filter Coffee|<random>|Drinks|1|20.0|"
             "2025-07-01T02:00:00.000",
             "2024-03-11|legacy:old biscuits|NULL|Old Biscuits|NULL|NULL|1|5.0|"
             "2025-07-01T02:00:00.000",
             "2025-07-01|legacy:banana|NULL|Banana|uncategorized|Uncategorized|1|6.0|"
             "2025-07-01T02:00:00.000"},
        .settings = defaultSettings,
    },
    {
        .fixture = "v3_with_categories.sql",
        // Of two names differing only in case the first stays; an existing "UNCATEGORIZED"
        // serves as the fallback instead of a second one.
        .categories = {"c1|Drinks|2024-01-01T08:00:00.000|2024-01-01T08:00:00.000|0",
                       "<random>|Sweets|2025-07-01T02:00:00.000|2025-07-01T02:00:00.000|0",
                       "c4|UNCATEGORIZED|2024-01-04T08:00:00.000|2024-01-04T08:00:00.000|0"},
        .products = {"p1|Masala Tea|12.5|Drinks|8901234|40|1|57779|2024-01-05T09:00:00.000|"
                     "2024-02-01T09:00:00.000|1|0",
                     "p2|Cold Coffee|30.0|UNCATEGORIZED|NULL|5|1|57779|2024-01-05T09:01:00.000|"
                     "2024-01-05T09:01:00.000|0|0",
                     "p3|Jalebi|15.0|UNCATEGORIZED|NULL|2|1|57779|2024-01-06T10:00:00.000|"
                     "2024-01-06T10:00:00.000|1|0"},
        // The second order numbered 1 is skipped with its line; numbers missing or 0 become
        // the row's position.
        .orders = {"1|o1|42.5|42.5|0|0.0|0.0|0|3|2024-03-10|2024-03-10T23:30:00.000|"
                   "1710113400000|2024-03-10T23:30:00.000|0",
                   "3|o3|15.0|15.0|0|0.0|0.0|0|1|2024-03-12|2024-03-12T10:00:00.000|"
                   "1710237600000|2024-03-12T10:00:00.000|0",
                   "4|o4|10.0|10.0|0|0.0|0.0|0|1|2024-03-12|2024-03-12T18:45:00.000|"
                   "1710269100000|2025-07-01T02:00:00.000|0"},
        // The line of a product whose row is gone keeps its name without the link.
        .lines = {"i1|o1|p1|Masala Tea|8901234|c1|Drinks|2|12.5|25.0|2024-03-10|"
                  "2024-03-10T23:30:00.000",
                  "i2|o1|p2|Cold Coffee|NULL|c4|UNCATEGORIZED|1|17.5|17.5|2024-03-10|"
                  "2024-03-10T23:30:00.000",
                  "i4|o3|p3|Jalebi|NULL|c4|UNCATEGORIZED|1|15.0|15.0|2024-03-12|"
                  "2024-03-12T10:00:00.000",
                  "i5|o4|NULL|Kaju Katli|NULL|NULL|NULL|1|10.0|10.0|2024-03-12|"
                  "2024-03-12T18:45:00.000"},
        .dailySummary = {"2024-03-10|1|42.5|42.5|0.0|3|2025-07-01T02:00:00.000",
                         "2024-03-12|2|25.0|25.0|0.0|2|2025-07-01T02:00:00.000"},
        .productSummary =
            {"2024-03-10|p1|p1|Masala Tea|c1|Drinks|2|25.0|2025-07-01T02:00:00.000",
             "2024-03-10|p2|p2|Cold Coffee|c4|UNCATEGORIZED|1|17.5|2025-07-01T02:00:00.000",
             "2024-03-12|legacy:kaju katli|NULL|Kaju Katli|NULL|NULL|1|10.0|"
             "2025-07-01T02:00:00.000",
             "2024-03-12|p3|p3|Jalebi|c4|UNCATEGORIZED|1|15.0|2025-07-01T02:00:00.000"},
        .settings = defaultSettings,
    },
    {
        .fixture = "v5_without_tax_columns.sql",
        .categories = {"c1|Drinks|2024-01-01T08:00:00.000|2024-01-01T08:00:00.000|0",
                       "c2|Snacks|2024-01-01T08:01:00.000|2024-01-01T08:01:00.000|2"},
        .products = {"p1|Masala Tea|10.25|Drinks|8901234|38|1|57779|2024-01-05T09:00:00.000|"
                     "2024-05-01T19:40:00.000|1|2",
                     "p2|Samosa|7.0|Snacks|NULL|9|1|57779|2024-01-05T09:01:00.000|"
                     "2024-05-02T12:00:00.000|1|1"},
        // Orders from before tax was recorded: unknown tax, so their whole total counts as
        // subtotal in the rebuilt day figures.
        .orders = {"1|o1|10.25|0.0|0|0.0|0.0|0|1|2024-05-01|2024-05-01T09:15:00.000|"
                   "1714535100000|2024-05-01T09:15:00.000|0",
                   "2|o2|20.5|0.0|0|0.0|0.0|0|2|2024-05-01|2024-05-01T19:40:00.000|"
                   "1714572600000|2024-05-01T19:40:00.000|0",
                   "3|o3|7.0|0.0|0|0.0|0.0|0|1|2024-05-02|2024-05-02T12:00:00.000|"
                   "1714631400000|2024-05-02T12:00:00.000|0"},
        .lines = {"o1_0|o1|p1|Masala Tea|8901234|c1|Drinks|1|10.25|10.25|2024-05-01|"
                  "2024-05-01T09:15:00.000",
                  "o2_0|o2|p1|Masala Tea|8901234|c1|Drinks|1|10.25|10.25|2024-05-01|"
                  "2024-05-01T19:40:00.000",
                  "o2_1|o2|NULL|Samosa (old recipe)|NULL|c2|Snacks|1|10.25|10.25|2024-05-01|"
                  "2024-05-01T19:40:00.000",
                  "o3_0|o3|p2|Samosa|NULL|c2|Snacks|1|7.0|7.0|2024-05-02|"
                  "2024-05-02T12:00:00.000"},
        // The stale figures of 2024-04-30 are gone.
        .dailySummary = {"2024-05-01|2|30.75|30.75|0.0|3|2025-07-01T02:00:00.000",
                         "2024-05-02|1|7.0|7.0|0.0|1|2025-07-01T02:00:00.000"},
        .productSummary =
            {"2024-05-01|legacy:samosa (old recipe)|NULL|Samosa (old recipe)|c2|Snacks|1|10.25|"
             "2025-07-01T02:00:00.000",
             "2024-05-01|p1|p1|Masala Tea|c1|Drinks|2|20.5|2025-07-01T02:00:00.000",
             "2024-05-02|p2|p2|Samosa|c2|Snacks|1|7.0|2025-07-01T02:00:00.000"},
        .settings = {"shop_name|Corner Shop", "tax_enabled|false", "tax_percentage|5",
                     "thank_you_note|Thank you. Visit again"},
    },
    {
        .fixture = "v6_orders_without_epoch_column.sql",
        // The rebuild adds the fallback category to every file that has products.
        .categories = {"c1|Drinks|2024-01-01T08:00:00.000|2024-01-01T08:00:00.000|0",
                       "c2|Snacks|2024-01-01T08:01:00.000|2024-01-01T08:01:00.000|0",
                       "uncategorized|Uncategorized|2025-07-01T02:00:00.000|"
                       "2025-07-01T02:00:00.000|0"},
        .products = {"p1|Masala Tea|12.5|Snacks|8901234|30|1|57779|2024-01-05T09:00:00.000|"
                     "2024-05-01T12:00:00.000|1|0",
                     "p2|Samosa|10.0|Snacks|NULL|12|1|57779|2024-01-05T09:01:00.000|"
                     "2024-01-05T09:01:00.000|1|0"},
        .orders = {"1|o1|35.4|30.0|1|18.0|5.4|1|3|2024-05-01|2024-05-01T09:15:00.000|"
                   "1714554900000|2024-05-01T09:15:00.000|0",
                   "2|o2|17.5|17.5|0|0.0|0.0|1|2|2024-05-01|2024-05-01T19:40:00.000|"
                   "1714592400000|2024-05-01T19:40:00.000|1"},
        .lines = {"o1_0|o1|p1|Masala Tea|8901234|c1|Drinks|2|10.0|20.0|2024-05-01|"
                  "2024-05-01T09:15:00.000",
                  "o1_1|o1|p2|Samosa|NULL|c2|Snacks|1|10.0|10.0|2024-05-01|"
                  "2024-05-01T09:15:00.000",
                  "o2_0|o2|p1|Masala Tea|8901234|c2|Snacks|1|12.5|12.5|2024-05-01|"
                  "2024-05-01T19:40:00.000",
                  "o2_1|o2|NULL|Old Rusk|NULL|c2|Snacks|1|5.0|5.0|2024-05-01|"
                  "2024-05-01T19:40:00.000"},
        .dailySummary = {"2024-05-01|2|52.9|47.5|5.4|5|2025-07-01T02:00:00.000"},
        // Masala Tea keeps the category of its first sale that day, as recording keeps it.
        .productSummary =
            {"2024-05-01|legacy:old rusk|NULL|Old Rusk|c2|Snacks|1|5.0|2025-07-01T02:00:00.000",
             "2024-05-01|p1|p1|Masala Tea|c1|Drinks|3|32.5|2025-07-01T02:00:00.000",
             "2024-05-01|p2|p2|Samosa|c2|Snacks|1|10.0|2025-07-01T02:00:00.000"},
        .settings = {"tax_enabled|true", "tax_percentage|18",
                     "thank_you_note|Thank you. Visit again"},
    },
    {
        .fixture = "v6_without_product_summary.sql",
        .categories = {"c1|Drinks|2024-01-01T08:00:00.000|2024-01-01T08:00:00.000|0",
                       "uncategorized|Uncategorized|2025-07-01T02:00:00.000|"
                       "2025-07-01T02:00:00.000|0"},
        .products = {"p1|Masala Tea|11.8|Drinks|NULL|0|1|57779|2024-01-05T09:00:00.000|"
                     "2024-01-05T09:00:00.000|1|0"},
        .orders = {"1|1714554900000000|23.6|20.0|1|18.0|3.6|1|2|2024-05-01|"
                   "2024-05-01T09:15:00.000|1714534500000|2024-05-01T09:15:00.000|0",
                   "2|1714592400000000|11.8|11.8|0|0.0|0.0|1|1|2024-05-02|"
                   "2024-05-02T07:00:00.000|1714568400000|2024-05-02T07:00:00.000|0"},
        .lines = {"1714554900000000_0|1714554900000000|p1|Masala Tea|NULL|c1|Drinks|2|10.0|20.0|"
                  "2024-05-01|2024-05-01T09:15:00.000",
                  "1714592400000000_0|1714592400000000|NULL|Cutting Chai|NULL|c1|Drinks|1|11.8|"
                  "11.8|2024-05-02|2024-05-02T07:00:00.000"},
        .dailySummary = {"2024-05-01|1|23.6|20.0|3.6|2|2025-07-01T02:00:00.000",
                         "2024-05-02|1|11.8|11.8|0.0|1|2025-07-01T02:00:00.000"},
        .productSummary = {"2024-05-01|p1|p1|Masala Tea|c1|Drinks|2|20.0|2025-07-01T02:00:00.000",
                           "2024-05-02|legacy:cutting chai|NULL|Cutting Chai|c1|Drinks|1|11.8|"
                           "2025-07-01T02:00:00.000"},
        .settings = {"selected_printer_address|192.168.1.50", "tax_enabled|false",
                     "tax_percentage|18", "thank_you_note|Thank you. Visit again"},
    },
};

// Files cannot grow beyond the limit while it lasts, as on a full disk. A write past it fails
// instead of ending the process.
class FileSizeLimit {
public:
    // Only the soft limit is lowered and the hard limit is kept, so the destructor can raise it
    // again without privileges. The former signal action is saved so it can be restored.
    explicit FileSizeLimit(qint64 bytes)
    {
        getrlimit(RLIMIT_FSIZE, &_previous);
        rlimit limit = _previous;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    }
    // The limit is restored before the signal action, so no write can run into the limit once the
    // former action is back.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    // Copying is deleted so that exactly one object restores the saved limit and handler.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous{};
    void (*_previousHandler)(int) = nullptr;
};

// Rows with long texts that make a fixture large enough to fill the disk while it is upgraded.
constexpr auto bulkProducts = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
    INSERT INTO products (id, name, price, category_id, created_at, updated_at)
    SELECT 'bulk' || i, 'Bulk item ' || i || printf('%.2000c', '.'), 1, 'c1',
           '2024-01-01T00:00:00.000', '2024-01-01T00:00:00.000'
    FROM n)";
// Every line belongs to order '1714554900000000' of v6_without_product_summary.sql with price and
// total 0, and each name is padded with a long run of dots to make the file large.
constexpr auto bulkLines = R"(
    WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 400)
    INSERT INTO sale_items (id, order_id, product_name_snapshot, qty, unit_price, line_total,
                            business_date, created_at)
    SELECT 'bulk' || i, '1714554900000000', 'Bulk item ' || i || printf('%.2000c', '.'), 1, 0, 0,
           '2024-05-01', '2024-05-01T09:15:00.000'
    FROM n)";

// Runs once for each entry of oldShapes.
class OldShapeTest : public SchemaUpgradeTest, public ::testing::WithParamInterface<OldShape> {};

} // namespace

TEST_P(OldShapeTest, OpensAtTheCurrentSchemaWithEveryProductOrderAndLine)
{
    const OldShape& shape = GetParam();
    writeDatabaseFromFixture(shape.fixture, path());
    // Taken before the open, so both the upgraded rows and the copy can be checked against the
    // file as it was.
    const auto before = databaseContents(path());

    const auto database = openDatabase();
    SQLite::Database& db = database->database();

    EXPECT_EQ(db.execAndGet("PRAGMA user_version").getInt(), 6);
    // Eight tables and eleven indexes, foreign keys pointing at the final names.
    EXPECT_EQ(schemaShape(db), newFileSchemaShape());
    // An empty result means no row points at a missing parent row.
    EXPECT_THAT(rowsAsText(db, "PRAGMA foreign_key_check"), IsEmpty());

    EXPECT_THAT(rowsAsText(db, categoriesQuery), ElementsAreArray(shape.categories));
    EXPECT_THAT(rowsAsText(db, productsQuery), ElementsAreArray(shape.products));
    EXPECT_THAT(rowsAsText(db, ordersQuery), ElementsAreArray(shape.orders));
    EXPECT_THAT(rowsAsText(db, linesQuery), ElementsAreArray(shape.lines));
    EXPECT_THAT(rowsAsText(db, dailySummaryQuery), ElementsAreArray(shape.dailySummary));
    EXPECT_THAT(rowsAsText(db, productSummaryQuery), ElementsAreArray(shape.productSummary));
    // Besides matching the expected rows, the stored summaries must equal sums taken straight from
    // the orders and lines the file now holds.
    EXPECT_EQ(rowsAsText(db, storedDailySummary), rowsAsText(db, recomputedDailySummary));
    EXPECT_EQ(rowsAsText(db, storedProductSummary), rowsAsText(db, recomputedProductSummary));
    EXPECT_THAT(rowsAsText(db, "SELECT key, value FROM app_settings ORDER BY key"),
                ElementsAreArray(shape.settings));

    // The copy written before anything changed holds the file as it was.
    EXPECT_THAT(copiesBesideTheFile(), ElementsAre(backupName));
    EXPECT_EQ(databaseContents(backupPath()), before);
}

TEST_P(OldShapeTest, OpeningTheUpgradedFileAgainChangesNothing)
{
    writeDatabaseFromFixture(GetParam().fixture, path());
    openDatabase();
    const auto upgraded = databaseContents(path());
    // With the clock an hour later, any row the second open rewrote would carry a new update time,
    // so equal contents prove nothing was rewritten.
    _clock->advance(1h);

    openDatabase();

    EXPECT_EQ(databaseContents(path()), upgraded);
    // The second open adds no copy.
    EXPECT_THAT(copiesBesideTheFile(), ElementsAre(backupName));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, OldShapeTest, ::testing::ValuesIn(oldShapes),
                         [](const auto& instance) {
                             // Cuts the name at its first dot: "v3_with_categories.sql" becomes
                             // "v3_with_categories", a name googletest accepts for a test.
                             const std::string name = instance.param.fixture;
                             return name.substr(0, name.find('.'));
                         });

TEST_F(SchemaUpgradeTest, ACompleteCurrentFileOpensWithoutCopyingOrRebuilding)
{
    // Fills a freshly made current file with explicit rowids and a daily summary claiming 7 orders
    // where only one exists. A rebuild would reset that count to 1, and a copy of the table would
    // renumber the rowids.
    openDatabase()->database().exec(R"(
        INSERT INTO categories (rowid, id, name, created_at, updated_at)
            VALUES (42, 'c1', 'Drinks', 't', 't');
        INSERT INTO products (rowid, id, name, category_id, created_at, updated_at)
            VALUES (17, 'p1', 'Tea', 'c1', 't', 't');
        INSERT INTO sale_orders (rowid, id, order_number, total_amount, business_date,
                                 created_at, created_at_epoch_ms, updated_at)
            VALUES (9, 'o1', 1, 20, '2025-07-01', 't', 1, 't');
        INSERT INTO sale_items (rowid, id, order_id, product_id, product_name_snapshot, qty,
                                unit_price, line_total, business_date, created_at)
            VALUES (5, 'o1_0', 'o1', 'p1', 'Tea', 2, 10, 20, '2025-07-01', 't');
        -- Figures a rebuild would change.
        INSERT INTO daily_sales_summary (business_date, order_count, updated_at)
            VALUES ('2025-07-01', 7, 't');
    )");
    const auto before = databaseContents(path());

    openDatabase();

    // Every row, with its rowid, is as it was.
    EXPECT_EQ(databaseContents(path()), before);
    // A current file needs no copy before opening.
    EXPECT_THAT(copiesBesideTheFile(), IsEmpty());
}

TEST_F(SchemaUpgradeTest, ACopyThatCannotBeWrittenStopsTheOpenBeforeAnythingChanges)
{
    // writeLargeFixture returns the file's size, and half of it cannot hold a full copy.
    const qint64 size = writeLargeFixture("v3_with_categories.sql", bulkProducts);
    const auto before = databaseContents(path());

    std::string error;
    {
        // The limit lasts only for the open; leaving the block lifts it before the checks read
        // files.
        FileSizeLimit diskFull(size / 2);
        error = openError();
    }

    // The message must name the database, the step that failed, and the copy it tried to write.
    EXPECT_THAT(error, AllOf(HasSubstr(path().toStdString()),
                             HasSubstr("writing a copy of the database before changing it"),
                             HasSubstr(backupPath().toStdString())));
    EXPECT_THAT(copiesBesideTheFile(), IsEmpty()) << "half a copy is left behind";
    // The file is untouched because the copy comes before any change.
    EXPECT_EQ(databaseContents(path()), before);
}

TEST_F(SchemaUpgradeTest, CopiesNeverOverwriteEachOther)
{
    writeDatabaseFromFixture("v1_products_with_category_text.sql", path());
    // A file already under the copy's name must be kept as it is, and the new copy must take the
    // next name with the "-2" suffix.
    const QByteArray earlierCopy = "an earlier copy";
    QFile existing(backupPath());
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write(earlierCopy);
    existing.close();

    openDatabase();

    EXPECT_THAT(copiesBesideTheFile(), ElementsAre(backupName, std::string(backupName) + "-2"));
    QFile kept(backupPath());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), earlierCopy);
}

namespace {

// One upgrade or repair made to run out of room. failedStage is the text the open's error must
// contain for that stage.
struct InterruptedChange {
    const char* name;
    const char* fixture;
    const char* bulkRows;
    const char* failedStage;
};

void PrintTo(const InterruptedChange& change, std::ostream* out) { *out << change.name; }

class InterruptedChangeTest : public SchemaUpgradeTest,
                              public ::testing::WithParamInterface<InterruptedChange> {};

} // namespace

TEST_P(InterruptedChangeTest, LeavesTheFileWithEveryTableAndRowAsBefore)
{
    const InterruptedChange& change = GetParam();
    // RLIMIT_FSIZE limits each file on its own. A copy as large as the original therefore fits
    // under the limit below, while the database file cannot grow more than 64 KiB past its
    // starting size.
    const qint64 size = writeLargeFixture(change.fixture, change.bulkRows);
    const auto before = databaseContents(path());

    std::string error;
    {
        // Room for the copy, but not for the rebuilt tables.
        FileSizeLimit diskFull(size + 64 * 1024);
        error = openError();
    }

    EXPECT_THAT(error, AllOf(HasSubstr(path().toStdString()), HasSubstr(change.failedStage)));
    // The old version, tables and rows; and the copy, written first, holds the same.
    EXPECT_EQ(databaseContents(path()), before);
    // The copy is complete even though the change after it failed.
    EXPECT_EQ(databaseContents(backupPath()), before);
}

// One case upgrades from version 3 and the other repairs a version 6 file missing its product
// summary table. Each is filled with enough bulk rows that the rebuild needs more than the 64 KiB
// of room.
INSTANTIATE_TEST_SUITE_P(
    DiskFull, InterruptedChangeTest,
    ::testing::Values(InterruptedChange{"Upgrade", "v3_with_categories.sql", bulkProducts,
                                        "upgrading from schema version 3 to 6 failed"},
                      InterruptedChange{"Repair", "v6_without_product_summary.sql", bulkLines,
                                        "repairing the schema (table product_sales_daily_summary "
                                        "is missing) failed"}),
    [](const auto& instance) { return std::string(instance.param.name); });

namespace {

// A version 5 file that lost a core table or column.
struct DamagedOlderFile {
    const char* name;
    const char* damage;
    // Each product with its category after the upgrade.
    const char* products;
};

void PrintTo(const DamagedOlderFile& file, std::ostream* out) { *out << file.name; }

class DamagedOlderFileTest : public SchemaUpgradeTest,
                             public ::testing::WithParamInterface<DamagedOlderFile> {};

} // namespace

TEST_P(DamagedOlderFileTest, IsRebuiltWithinTheUpgrade)
{
    writeDatabaseFromFixture("v5_without_tax_columns.sql", path());
    // The damage is done through a separate connection that closes before the program opens the
    // file.
    SQLite::Database(path().toStdString(), SQLite::OPEN_READWRITE).exec(GetParam().damage);

    const auto database = openDatabase();
    SQLite::Database& db = database->database();

    EXPECT_EQ(schemaShape(db), newFileSchemaShape());
    EXPECT_THAT(rowsAsText(db, "PRAGMA foreign_key_check"), IsEmpty());
    // group_concat joins every product into one text, so the whole result is a single row compared
    // with the case's list.
    EXPECT_THAT(rowsAsText(db, "SELECT group_concat(product, ', ') FROM ("
                               "SELECT p.id || ' in ' || c.name AS product FROM products p "
                               "JOIN categories c ON c.id = p.category_id ORDER BY p.id)"),
                ElementsAre(GetParam().products));
    // All four lines of the version 5 fixture survive the rebuild.
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM sale_items").getInt(), 4);
    // One transaction, one copy: the repair on open finds nothing left to do.
    EXPECT_THAT(copiesBesideTheFile(), ElementsAre(backupName));
}

// Without the categories table every product falls back to Uncategorized. A dropped product column
// leaves the categories in place, so each product keeps its own.
INSTANTIATE_TEST_SUITE_P(
    Version5, DamagedOlderFileTest,
    ::testing::Values(DamagedOlderFile{"CategoriesMissing", "DROP TABLE categories",
                                       "p1 in Uncategorized, p2 in Uncategorized"},
                      DamagedOlderFile{"ProductColumnMissing",
                                       "ALTER TABLE products DROP COLUMN is_active",
                                       "p1 in Drinks, p2 in Snacks"}),
    [](const auto& instance) { return std::string(instance.param.name); });

namespace {

// Sales recorded by this version, whose summaries the repair then rebuilds.
class RecordedSalesTest : public CatalogueFixture {
protected:
    void sell(const Cart& items, bool taxEnabled)
    {
        // Each sale is stamped an hour after the previous one, which spreads the four sales over
        // two local dates in the zone below.
        clock->advance(1h);
        // When tax is on it is worked out at 18 percent.
        const TaxCalculation bill = TaxCalculation::from(items, {taxEnabled, 18});
        _sales.recordSale(items, bill, cart::totalItems(items));
    }

    static CartItemPtr line(const ProductModel& product, qint64 qty, double unitPrice)
    {
        // The line carries the product's id and name, so recording keys it by product id rather
        // than by a legacy name key.
        return std::make_shared<const CartItemModel>(
            CartItemModel{product.id, product.name, unitPrice, 0, qty});
    }

    // Every figure of both summaries; only the time of the last change may differ.
    static std::vector<std::string> summaries(SQLite::Database& db)
    {
        // The daily rows come first, followed by the product rows, so one vector comparison covers
        // both tables.
        auto rows = rowsAsText(db, R"(
            SELECT business_date, order_count, total_revenue, total_subtotal, total_tax,
                   total_items
            FROM daily_sales_summary ORDER BY business_date)");
        const auto productRows = rowsAsText(db, R"(
            SELECT business_date, product_key, product_id, product_name_snapshot,
                   category_id_snapshot, category_name_snapshot, qty_sold, total_sales
            FROM product_sales_daily_summary ORDER BY business_date, product_key)");
        rows.insert(rows.end(), productRows.begin(), productRows.end());
        return rows;
    }

    // Local midnight falls between the sales, 12 hours behind UTC.
    ScopedTimeZone _zone{"Etc/GMT+12"};
    // Declared after _zone, so the time zone is already set when the helper is built and its first
    // sale is recorded.
    SalesHelper _sales{database.appDatabase(), clock};
};

} // namespace

TEST_F(RecordedSalesTest, RebuiltSummariesEqualWhatRecordingTheSalesAddedUp)
{
    category(QStringLiteral("Drinks"));
    category(QStringLiteral("Snacks"));
    const ProductModel tea = product(QStringLiteral("Tea"), QStringLiteral("Drinks"));
    const ProductModel samosa = product(QStringLiteral("Samosa"), QStringLiteral("Snacks"));
    // Amounts whose sums depend on the order they are added in.
    sell({line(tea, 3, 0.1), line(samosa, 1, 0.7)}, true);
    sell({line(tea, 1, 0.2), line(tea, 2, 0.3)}, false);
    // Moving Tea to Snacks between sales means a rebuild must keep the category of Tea's first
    // sale that day, as recording did.
    database.db().exec("UPDATE products SET category_id = "
                       "(SELECT id FROM categories WHERE name = 'Snacks') WHERE name = 'Tea'");
    sell({line(tea, 1, 0.7), line(samosa, 3, 0.1)}, true);
    sell({line(samosa, 1, 0.2)}, false);
    const auto recorded = summaries(database.db());
    // Guards the premise: the four sales must fall on exactly two business dates.
    ASSERT_EQ(rowsAsText(database.db(), "SELECT count(DISTINCT business_date) FROM sale_orders"),
              std::vector<std::string>{"2"});

    // Losing the product summary table makes the next open repair the schema and rebuild the
    // figures from the orders and lines.
    database.db().exec("DROP TABLE product_sales_daily_summary");

    // The next start of the program.
    AppDatabase reopened(TempDatabase::fileName, database.folder());
    // Both summaries must come back equal to what recording added up, figure for figure.
    EXPECT_EQ(summaries(reopened.database()), recorded);
}
