/*
 * Checks BarcodeScanListener, which tells a scanner from a person by key timing. A quick burst of
 * enough keys ended by Enter or Tab is emitted as scanned and never reaches the field. Input that
 * is slower, shorter, paused or ended too late reaches the field as typed, with its Enter
 * delivered. Keys held back during a burst arrive after a quiet spell. Keys outside the listener's
 * scope, or sent by QTest with no timing, pass at once. TimedKeys sends each sequence with the
 * timing numbers the cases give.
 */
#include "shared/ui/barcode_scan_listener.h"

#include "support/timed_keys.h"
#include "support/wait.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

using namespace std::chrono_literals;

class BarcodeScanListenerTest : public ::testing::Test {
public:
    BarcodeScanListenerTest()
    {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(field);
        QObject::connect(&listener, &BarcodeScanListener::scanned,
                         [this](const QString& code) { scans << code; });
        QObject::connect(field, &QLineEdit::returnPressed, [this] { ++enters; });
    }

    QWidget window;
    // Owned by window once the layout adds it.
    QLineEdit* field = new QLineEdit;
    // A separate top-level widget, so the scope predicate rejects its keys.
    QLineEdit elsewhere;
    // Only keys whose receiver belongs to the fixture's window are watched.
    BarcodeScanListener listener{
        [this](QWidget* receiver) { return receiver->window() == &window; }, nullptr};
    TimedKeys keys;
    QStringList scans;
    int enters = 0;
};

} // namespace

TEST_F(BarcodeScanListenerTest, TellsAScannerFromAPerson)
{
    struct Case {
        const char* what;
        std::function<void(BarcodeScanListenerTest&)> keys;
        QStringList scans;
        QString text;
        int enters;
    };
    const Case cases[] = {
        {"a scan ended by Enter",
         [](auto& t) { t.keys.scan(t.field, "8901234567890"); },
         {"8901234567890"},
         "",
         0},
        {"a scan ended by Tab",
         [](auto& t) {
             // A Tab ends a scan just as Enter does, and is consumed along with it.
             t.keys.type(t.field, "AB-12", 20);
             t.keys.tab(t.field, 40);
         },
         {"AB-12"},
         "",
         0},
        {"Shift between a scanner's keys",
         [](auto& t) {
             t.keys.type(t.field, "a1", 10);
             // A lone Shift between characters does not break the burst, so a1B2 is still one
             // scan.
             t.keys.press(t.field, Qt::Key_Shift, {}, 5);
             t.keys.type(t.field, "B2", 10);
             t.keys.enter(t.field, 10);
         },
         {"a1B2"},
         "",
         0},
        {"three quick keys are too few",
         [](auto& t) {
             // Quick enough but only three characters, so the keys and the Enter both reach the
             // field.
             t.keys.type(t.field, "123", 8);
             t.keys.enter(t.field, 8);
         },
         {},
         "123",
         1},
        {"a person typing",
         [](auto& t) {
             t.keys.type(t.field, "8901234567890", 150);
             t.keys.enter(t.field, 150);
         },
         {},
         "8901234567890",
         1},
        {"a quick pair of keys in a person's typing",
         [](auto& t) {
             t.keys.type(t.field, "te", 150);
             // Only one pair of keys comes quickly inside slow typing, so nothing is taken as a
             // scan.
             t.keys.type(t.field, "a", 25);
             t.keys.type(t.field, " bag", 120);
             t.keys.enter(t.field, 30);
         },
         {},
         "tea bag",
         1},
        {"Enter too long after a quick burst",
         [](auto& t) {
             t.keys.type(t.field, "12345", 8);
             // The burst is quick, but the ending Enter comes too late, so all five keys and the
             // Enter reach the field.
             t.keys.enter(t.field, 41);
         },
         {},
         "12345",
         1},
        {"a pause inside the burst",
         [](auto& t) {
             t.keys.type(t.field, "12", 8);
             // A pause inside the burst breaks it, so the later quick Enter does not make a scan.
             t.keys.type(t.field, "345", 80);
             t.keys.enter(t.field, 8);
         },
         {},
         "12345",
         1},
        {"typing, then a scan",
         [](auto& t) {
             t.keys.type(t.field, "ab", 200);
             // Characters typed slowly before the scan stay in the field, while the scan itself
             // and its Enter are consumed.
             t.keys.scan(t.field, "12345");
         },
         {"12345"},
         "ab",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All cases share one fixture, so the field, the scans and the Enter count are reset
        // before each case.
        field->clear();
        scans.clear();
        enters = 0;
        c.keys(*this);
        EXPECT_EQ(scans, c.scans);
        EXPECT_EQ(field->text(), c.text);
        EXPECT_EQ(enters, c.enters);
    }
}

TEST_F(BarcodeScanListenerTest, KeysNotEndedAsAScanArriveAfterAQuietSpell)
{
    keys.type(field, "12345", 8);
    // Straight after a quick burst the keys are still held back in case a terminator follows.
    EXPECT_EQ(field->text(), "");
    // With no terminator, the held keys are released to the field within a second.
    EXPECT_TRUE(waitUntil([this] { return field->text() == "12345"; }, 1s));
    EXPECT_TRUE(scans.isEmpty());
}

TEST_F(BarcodeScanListenerTest, KeysOutsideTheScopeOrWithoutATimePassAtOnce)
{
    keys.scan(&elsewhere, "8901234567890");
    EXPECT_EQ(elsewhere.text(), "8901234567890");

    // Keys sent this way carry no timing, so the listener passes them at once.
    QTest::keyClicks(field, "12345");
    EXPECT_EQ(field->text(), "12345");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(enters, 1);
    EXPECT_TRUE(scans.isEmpty());
}
