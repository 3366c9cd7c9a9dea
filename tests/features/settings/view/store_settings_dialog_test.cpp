// The Store Settings dialog over the real settings state machine and a real database file.

#include "composition/injection.h"
#include "composition/service_locator.h"
#include "data/database/app_database.h"
#include "features/data_transfer/bloc/data_transfer_bloc.h"
#include "features/settings/bloc/settings_bloc.h"
#include "features/settings/view/store_settings_dialog.h"
#include "features/settings/view/toggle_switch.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/show_app_dialog.h"
#include "support/wait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Builds the program's real dependency graph over a temporary folder and opens the settings dialog
// over a shown 1280x800 window. That window becomes the snackbar host, so AppSnackbar::current()
// reports the last message. The destructor clears the host before the window member is destroyed.
class StoreSettingsDialogTest : public ::testing::Test {
protected:
    StoreSettingsDialogTest()
    {
        configureDependencies(registry, folder.path());
        // The database is initialised before anything reads or stores settings.
        registry.get<AppDatabase>()->init();
        bloc = registry.get<SettingsBloc>();
        dataBloc = registry.get<DataTransferBloc>();
        window.resize(1280, 800);
        window.show();
        // Clicks and visibility checks need the window to be mapped first.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        AppSnackbar::setHost(&window);
    }

    ~StoreSettingsDialogTest() override { AppSnackbar::setHost(nullptr); }

    std::optional<QString> stored(const char* key)
    {
        return registry.get<AppDatabase>()->getAppSetting(QString::fromLatin1(key));
    }

    void store(const char* key, const QString& value)
    {
        registry.get<AppDatabase>()->saveAppSetting(QString::fromLatin1(key), value);
    }

    // Loads the settings and opens the dialog as the counter does.
    void open()
    {
        // The settings are loaded before the dialog is built, so its fields start from the bloc's
        // state.
        bloc->add(SettingsEvent::Started{});
        ASSERT_EQ(bloc->state().status, ApiFetchStatus::success);
        // Reset so that a dialog opened again, as in the looping test, reports only its own
        // result.
        answer.reset();
        closed = false;
        dialog = new StoreSettingsDialog(*bloc, *dataBloc, &window);
        // The dialog's result arrives through the coroutine, with the window as context. Closing
        // without a code gives nullopt, as the close-button test expects.
        QCoro::connect(showAppDialog(dialog), &window, [this](std::optional<int> code) {
            answer = code;
            closed = true;
        });
        ASSERT_TRUE(waitUntil([this] { return dialog->isVisible(); }));
    }

    template <typename T> T* field(const char* name) const
    {
        // Looks up a child by object name and returns null if the dialog has no such child of that
        // type.
        return dialog->findChild<T*>(QString::fromLatin1(name));
    }

    // Select-all then Backspace empties whatever the field held, so the new text replaces stored
    // values instead of being appended. It works for both line and plain-text editors because it
    // only sends key events to the focused widget.
    static void retype(QWidget* input, const QString& text)
    {
        input->setFocus();
        QTest::keyClick(input, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(input, Qt::Key_Backspace);
        QTest::keyClicks(input, text);
    }

    void save() const
    {
        QTest::mouseClick(field<QPushButton>("saveSettingsButton"), Qt::LeftButton);
    }

    QTemporaryDir folder;
    ServiceLocator registry;
    std::shared_ptr<SettingsBloc> bloc;
    std::shared_ptr<DataTransferBloc> dataBloc;
    QWidget window;
    // QPointer turns null when the dialog object is destroyed.
    QPointer<StoreSettingsDialog> dialog;
    std::optional<int> answer;
    bool closed = false;
};

} // namespace

TEST_F(StoreSettingsDialogTest, FieldsStartFromTheStoredSettings)
{
    store("shop_name", QStringLiteral("Corner Shop"));
    store("shop_address", QStringLiteral("1 Market Road\nOld Town"));
    // Upper-case TRUE turns the switch on, and 2.50 is shown as 2.5.
    store("tax_enabled", QStringLiteral("TRUE"));
    store("tax_percentage", QStringLiteral("2.50"));
    open();

    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Store Settings"));
    EXPECT_EQ(field<QLineEdit>("shopNameField")->text(), QStringLiteral("Corner Shop"));
    EXPECT_EQ(field<QPlainTextEdit>("shopAddressField")->toPlainText(),
              QStringLiteral("1 Market Road\nOld Town"));
    EXPECT_EQ(field<QPlainTextEdit>("thankYouField")->toPlainText(),
              QStringLiteral("Thank you. Visit again"));
    EXPECT_TRUE(field<ToggleSwitch>("taxSwitch")->isChecked());
    EXPECT_EQ(field<QLabel>("taxSubtitle")->text(), QStringLiteral("Tax is enabled"));
    EXPECT_EQ(field<QLineEdit>("taxPercentageField")->text(), QStringLiteral("2.5"));

    // Changing the database under an open dialog does not alter it. Only reopening, which loads
    // again, shows 18.0 as 18.
    store("tax_percentage", QStringLiteral("18.0"));
    dialog->reject();
    ASSERT_TRUE(waitUntil([this] { return closed; }));
    open();
    EXPECT_EQ(field<QLineEdit>("taxPercentageField")->text(), QStringLiteral("18"));
}

TEST_F(StoreSettingsDialogTest, TaxPercentageMustBeFromZeroToHundred)
{
    store("shop_name", QStringLiteral("Corner Shop"));
    store("shop_mobile", QStringLiteral("98765"));
    // Over 100, negative, non-numeric, empty and infinite inputs are refused. Surrounding spaces
    // are trimmed, and both ends of 0 to 100 are accepted and stored with one decimal.
    const struct {
        QString typed;
        std::optional<QString> stored;
    } cases[] = {
        {QStringLiteral("100.5"), std::nullopt},
        {QStringLiteral("-1"), std::nullopt},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral("inf"), std::nullopt},
        {QStringLiteral(" 0 "), QStringLiteral("0.0")},
        {QStringLiteral("100"), QStringLiteral("100.0")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // Records the stored value before this case, to prove a refusal changed nothing.
        const std::optional<QString> before = stored("tax_percentage");
        open();
        retype(field<QLineEdit>("taxPercentageField"), c.typed);
        // Shows a different message first, so a refusal left over from the previous case cannot
        // pass the check.
        AppSnackbar::showInfo(QStringLiteral("before"));
        save();
        // A refused value leaves the dialog open, so it is rejected here, while an accepted one
        // closes by itself. Either way the loop waits for the close before opening again.
        if (!c.stored) {
            EXPECT_EQ(AppSnackbar::current(),
                      (SnackbarMessage{StoreSettingsDialog::taxRangeMessage, SnackbarKind::error}));
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(stored("tax_percentage"), before);
            dialog->reject();
        } else {
            EXPECT_EQ(AppSnackbar::current(),
                      (SnackbarMessage{"Settings saved", SnackbarKind::success}));
            EXPECT_EQ(stored("tax_percentage"), c.stored);
        }
        ASSERT_TRUE(waitUntil([this] { return closed; }));
    }
}

TEST_F(StoreSettingsDialogTest, SavingStoresTheFormAndCloses)
{
    store("thank_you_note", QStringLiteral("See you soon"));
    open();
    retype(field<QLineEdit>("shopNameField"), QStringLiteral("  Corner Shop "));
    retype(field<QLineEdit>("shopMobileField"), QStringLiteral("98765 43210"));
    retype(field<QPlainTextEdit>("shopAddressField"), QStringLiteral("1 Market Road"));
    retype(field<QPlainTextEdit>("thankYouField"), QStringLiteral("   "));
    // The switch changes the bloc's state at once, before any save.
    QTest::mouseClick(field<ToggleSwitch>("taxSwitch"), Qt::LeftButton);
    EXPECT_TRUE(bloc->state().taxEnabled);
    EXPECT_EQ(field<QLabel>("taxSubtitle")->text(), QStringLiteral("Tax is enabled"));
    retype(field<QLineEdit>("taxPercentageField"), QStringLiteral("12.5"));
    // The name is stored trimmed, the blank note is replaced by the default text, and 12.5 is
    // stored as typed.
    save();

    ASSERT_TRUE(waitUntil([this] { return closed; }));
    EXPECT_EQ(answer, QDialog::Accepted);
    EXPECT_EQ(AppSnackbar::current(), (SnackbarMessage{"Settings saved", SnackbarKind::success}));
    EXPECT_EQ(stored("shop_name"), QStringLiteral("Corner Shop"));
    EXPECT_EQ(stored("shop_mobile"), QStringLiteral("98765 43210"));
    EXPECT_EQ(stored("shop_address"), QStringLiteral("1 Market Road"));
    EXPECT_EQ(stored("thank_you_note"), QStringLiteral("Thank you. Visit again"));
    EXPECT_EQ(stored("tax_enabled"), QStringLiteral("true"));
    EXPECT_EQ(stored("tax_percentage"), QStringLiteral("12.5"));
}

TEST_F(StoreSettingsDialogTest, ARefusedSaveKeepsTheDialogOpenWithTheTypedValues)
{
    open();
    retype(field<QLineEdit>("shopNameField"), QStringLiteral("   "));
    retype(field<QLineEdit>("shopMobileField"), QStringLiteral("98765"));
    save();
    EXPECT_EQ(AppSnackbar::current(),
              (SnackbarMessage{"Shop name is required", SnackbarKind::error}));

    // The same refusal again is told again.
    AppSnackbar::showInfo(QStringLiteral("between"));
    save();
    EXPECT_EQ(AppSnackbar::current(),
              (SnackbarMessage{"Shop name is required", SnackbarKind::error}));
    // Gives any pending close a moment to happen before the check that the dialog stayed open.
    QTest::qWait(20);
    EXPECT_FALSE(closed);
    EXPECT_EQ(field<QLineEdit>("shopMobileField")->text(), QStringLiteral("98765"));
    EXPECT_EQ(stored("shop_mobile"), std::nullopt);

    // Closing with the close button gives no result code and stores nothing that was typed.
    QTest::mouseClick(field<QAbstractButton>("closeSettingsButton"), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([this] { return closed; }));
    EXPECT_EQ(answer, std::nullopt);
    EXPECT_EQ(stored("shop_mobile"), std::nullopt);
}

TEST_F(StoreSettingsDialogTest, PaymentsGroupOffersTheQrCodeOnlyWithAValidUpiId)
{
    store("shop_name", QStringLiteral("Corner Shop"));
    store("shop_mobile", QStringLiteral("98765"));
    open();
    auto* ask = field<ToggleSwitch>("askForPaymentSwitch");
    auto* qr = field<ToggleSwitch>("printUpiQrSwitch");
    auto* upiId = field<QLineEdit>("upiIdField");
    EXPECT_EQ(ask->accessibleName(), QStringLiteral("Ask for payment before printing"));
    EXPECT_EQ(upiId->accessibleName(), QStringLiteral("UPI ID"));
    EXPECT_EQ(qr->accessibleName(), QStringLiteral("Print a UPI QR code on bills"));
    EXPECT_FALSE(ask->isChecked());
    // With no ID yet, the QR switch starts disabled.
    EXPECT_FALSE(qr->isEnabled());

    QTest::mouseClick(ask, Qt::LeftButton);
    retype(upiId, QStringLiteral("corner@@bank"));
    // Any non-empty ID enables the QR switch; the ID's format is only checked on save.
    EXPECT_TRUE(qr->isEnabled());
    QTest::mouseClick(qr, Qt::LeftButton);
    // The malformed ID is refused, and upi_id stays unwritten.
    save();
    EXPECT_EQ(AppSnackbar::current(),
              (SnackbarMessage{"Enter a valid UPI ID", SnackbarKind::error}));
    EXPECT_EQ(stored("upi_id"), std::nullopt);

    retype(upiId, QStringLiteral("corner@bank"));
    save();
    ASSERT_TRUE(waitUntil([this] { return closed; }));
    EXPECT_EQ(stored("ask_for_payment"), QStringLiteral("true"));
    EXPECT_EQ(stored("upi_id"), QStringLiteral("corner@bank"));
    EXPECT_EQ(stored("print_upi_qr"), QStringLiteral("true"));

    // Reopening shows both switches on. Clearing the ID disables the QR switch again, and saving
    // then stores false.
    open();
    EXPECT_TRUE(field<ToggleSwitch>("askForPaymentSwitch")->isChecked());
    EXPECT_TRUE(field<ToggleSwitch>("printUpiQrSwitch")->isChecked());
    retype(field<QLineEdit>("upiIdField"), QString());
    EXPECT_FALSE(field<ToggleSwitch>("printUpiQrSwitch")->isEnabled());
    save();
    ASSERT_TRUE(waitUntil([this] { return closed; }));
    EXPECT_EQ(stored("print_upi_qr"), QStringLiteral("false"));
}
