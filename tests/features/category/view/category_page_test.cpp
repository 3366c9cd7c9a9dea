// The categories screen driven with real clicks, typing and swipes, over the real catalogue.

#include "features/products/view/catalogue_screen_fixture.h"

#include "features/category/view/category_card.h"
#include "features/category/view/category_page.h"
#include "shared/ui/app_colors.h"
#include "support/swipe_gesture.h"

#include <QLineEdit>

namespace {

// Uses the fixture's blocs, window, event log and dialog helpers. Data added before open is seen
// by the first load; data added after it is not on show, which the duplicate test relies on.
class CategoryPageTest : public CatalogueScreenFixture {
protected:
    // Shows a new categories screen and waits until the load it starts has been answered.
    CategoryPage* open()
    {
        // Counts the loads already logged, so the wait below can tell this page's load apart from
        // earlier ones.
        const qsizetype loadsBefore = eventsStartingWith("CategoryEvent.loadCategories").size();
        return show(
            new CategoryPage(*categoryBloc, *productsBloc, refreshCounter), [this, loadsBefore] {
                // Waiting on the event alone could return while the load is still in progress, so
                // the status is checked as well.
                return eventsStartingWith("CategoryEvent.loadCategories").size() > loadsBefore &&
                       categoryBloc->state().status != ApiFetchStatus::loading;
            });
    }

    QList<CategoryCard*> cards() const { return window.findChildren<CategoryCard*>(); }

    QStringList cardNames() const
    {
        QStringList names;
        for (const CategoryCard* card : cards()) {
            // Compares what each card announces rather than its model, so the names reflect what
            // the screen exposes.
            names.append(card->accessibleName());
        }
        return names;
    }

    CategoryCard* card(const QString& name) const
    {
        for (CategoryCard* candidate : cards()) {
            // Matches the model's name exactly, letter case included.
            if (candidate->category()->name == name) {
                return candidate;
            }
        }
        // Null when no card matches; clickOnCard uses the result directly, so callers must name a
        // card that is on show.
        return nullptr;
    }

    void clickOnCard(const QString& name, const char* button)
    {
        // The button is found by object name inside that card, so each card's own edit or delete
        // button is pressed.
        QTest::mouseClick(card(name)->findChild<QPushButton*>(QString::fromLatin1(button)),
                          Qt::LeftButton);
    }

    static QLineEdit* nameField(QDialog& dialog)
    {
        return dialog.findChild<QLineEdit*>(QStringLiteral("categoryNameField"));
    }

    // Clears the field with Select All and Backspace and then types through key events, so the
    // form sees each change as a user's edit.
    static void retype(QDialog& dialog, const QString& text)
    {
        nameField(dialog)->selectAll();
        QTest::keyClick(nameField(dialog), Qt::Key_Backspace);
        QTest::keyClicks(nameField(dialog), text);
    }
};

} // namespace

TEST_F(CategoryPageTest, FirstCategoryIsAddedFromTheEmptyScreen)
{
    // Nothing is seeded, so the screen opens on its empty state.
    open();
    EXPECT_TRUE(find(QStringLiteral("categoriesEmpty"))->isVisible());
    EXPECT_EQ(find<QLabel>(QStringLiteral("categoriesEmptyTitle"))->text(),
              QStringLiteral("No categories"));
    EXPECT_EQ(find<QLabel>(QStringLiteral("categoriesEmptyHint"))->text(),
              QStringLiteral("Tap \"Add Category\" to get started"));

    // Registered before the click that opens the dialog, so it is ready when the dialog appears.
    answerDialogs([this](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("New Category"));
        EXPECT_EQ(nameField(dialog)->text(), QString());
        EXPECT_EQ(dialog.focusWidget(), nameField(dialog));
        // Blank: refused by the form itself, nothing is sent.
        QTest::keyClicks(nameField(dialog), QStringLiteral("   "));
        click(dialog, QStringLiteral("categoryDialogSubmitButton"));
        EXPECT_TRUE(snackbarShows("Category name is required", SnackbarKind::error));
        EXPECT_TRUE(eventsStartingWith("CategoryEvent.addCategory").isEmpty());
        EXPECT_TRUE(dialog.isVisible());
        // Words start with a capital letter as they are typed; Enter submits.
        retype(dialog, QStringLiteral("cold drinks"));
        // Checked on the bloc rather than the field: the capitalised text reaches the bloc's form
        // state while typing.
        EXPECT_EQ(categoryBloc->state().formName, QStringLiteral("Cold Drinks"));
        QTest::keyClick(nameField(dialog), Qt::Key_Return);
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addCategoryButton")), Qt::LeftButton);

    ASSERT_TRUE(
        waitUntil([this] { return snackbarShows("Category added", SnackbarKind::success); }));
    EXPECT_EQ(cardNames(), QStringList{"Cold Drinks"});
    // The form closes only on success, unlike the refusals in the tests below.
    EXPECT_EQ(find<QDialog>(QStringLiteral("categoryFormDialog")), nullptr);
    // The product dialog's categories and the counter follow.
    ASSERT_TRUE(waitUntil([this] { return counterRefreshes == 1; }));
    EXPECT_EQ(productsBloc->state().categories.size(), 1);
    // The products bloc gets exactly one categoriesRefreshed event, which keeps its category list
    // in step.
    EXPECT_EQ(eventsStartingWith("ProductsEvent.categoriesRefreshed").size(), 1);
}

TEST_F(CategoryPageTest, RenamingToTheSameNameInCapitalsIsSaved)
{
    addCategory(QStringLiteral("Snacks"));
    open();

    answerDialogs([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Edit Category"));
        EXPECT_EQ(nameField(dialog)->text(), QStringLiteral("Snacks"));
        // Differs from the category's own name only in letter case, so the duplicate check must
        // not count the category being edited.
        retype(dialog, QStringLiteral("SNACKS"));
        click(dialog, QStringLiteral("categoryDialogSubmitButton"));
    });
    clickOnCard(QStringLiteral("Snacks"), "editCategoryButton");

    ASSERT_TRUE(
        waitUntil([this] { return snackbarShows("Category updated", SnackbarKind::success); }));
    EXPECT_EQ(cardNames(), QStringList{"SNACKS"});
    // Read back through the registry's helper to show that the rename reached storage, not only
    // the screen.
    EXPECT_EQ(registry.get<CategoryHelper>()->getCategories().at(0)->name,
              QStringLiteral("SNACKS"));
}

TEST_F(CategoryPageTest, NameOfAnotherCategoryInAnyCaseIsRefusedByTheFormWithoutAnEvent)
{
    addCategory(QStringLiteral("snacks"));
    addCategory(QStringLiteral("Épices"));
    open();

    const struct {
        const char* cardToEdit; // nullptr: add
        const char* typed;
    } refused[] = {
        {nullptr, "Snacks"},
        {nullptr, "  SNACKS "},
        // Letters outside ASCII too, which the database alone would let through.
        {nullptr, "ÉPICES"},
        {"Épices", "snacks"},
    };
    for (const auto& attempt : refused) {
        SCOPED_TRACE(attempt.typed);
        // Clears the snackbar first, so the check sees this attempt's message and not the previous
        // one's.
        AppSnackbar::showInfo(QString());
        // Set by the handler, so the loop waits until this dialog has been dealt with before the
        // next attempt.
        bool answered = false;
        answerDialogs([&](QDialog& dialog) {
            retype(dialog, QString::fromUtf8(attempt.typed));
            click(dialog, QStringLiteral("categoryDialogSubmitButton"));
            EXPECT_TRUE(snackbarShows("Category already exists", SnackbarKind::error));
            EXPECT_TRUE(dialog.isVisible());
            click(dialog, QStringLiteral("categoryDialogCancelButton"));
            answered = true;
        });
        if (attempt.cardToEdit != nullptr) {
            // Renaming Épices to another category's name is refused just as an add is.
            clickOnCard(QString::fromUtf8(attempt.cardToEdit), "editCategoryButton");
        } else {
            QTest::mouseClick(find<QPushButton>(QStringLiteral("addCategoryButton")),
                              Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&answered] { return answered; }));
    }
    // No add or update event was sent across all four attempts: the form alone refused them.
    EXPECT_TRUE(eventsStartingWith("CategoryEvent.addCategory").isEmpty());
    EXPECT_TRUE(eventsStartingWith("CategoryEvent.updateCategory").isEmpty());
}

TEST_F(CategoryPageTest, DuplicateTheScreenCouldNotSeeKeepsTheFormOpenForAnotherTry)
{
    open();
    // Added behind the screen's back: the list on show does not have it.
    addCategory(QStringLiteral("Snacks"));

    // Kept so the dialog can be inspected after the handler has returned, while the dialog is
    // still open.
    QDialog* form = nullptr;
    answerDialogs([&form](QDialog& dialog) {
        form = &dialog;
        QTest::keyClicks(nameField(dialog), QStringLiteral("Snacks"));
        click(dialog, QStringLiteral("categoryDialogSubmitButton"));
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addCategoryButton")), Qt::LeftButton);

    // This time the add is sent and the repository refuses it. The form stays open with the typed
    // text and a submit button that still works.
    ASSERT_TRUE(waitUntil(
        [this] { return snackbarShows("Category already exists", SnackbarKind::error); }));
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(nameField(*form)->text(), QStringLiteral("Snacks"));
    EXPECT_TRUE(
        form->findChild<QPushButton*>(QStringLiteral("categoryDialogSubmitButton"))->isEnabled());

    // Cancelled, the next form starts empty.
    click(*form, QStringLiteral("categoryDialogCancelButton"));
    // A marker that differs from the empty text expected, so the wait can tell that the dialog has
    // opened.
    QString nextStart = QStringLiteral("not opened");
    answerDialogs([&nextStart](QDialog& dialog) {
        nextStart = nameField(dialog)->text();
        // Rejected at once, so no dialog is left open.
        dialog.reject();
    });
    QTest::mouseClick(find<QPushButton>(QStringLiteral("addCategoryButton")), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&nextStart] { return nextStart != QStringLiteral("not opened"); }));
    EXPECT_EQ(nextStart, QString());
}

TEST_F(CategoryPageTest, DeleteConfirmedRemovesAnUnusedCategoryAndKeepsOneInUse)
{
    addCategory(QStringLiteral("Drinks"));
    addCategory(QStringLiteral("Snacks"));
    // Tea uses Drinks, so only Snacks can be deleted.
    addProduct(QStringLiteral("Tea"), QStringLiteral("Drinks"));
    open();

    answerDialogs([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Category"));
        // The message wraps the name in markup.
        EXPECT_EQ(messageOf(dialog),
                  QStringLiteral("\"<b>Drinks</b>\" will be permanently deleted."));
        click(dialog, QStringLiteral("confirmDialogYesButton"));
    });
    clickOnCard(QStringLiteral("Drinks"), "deleteCategoryButton");
    ASSERT_TRUE(waitUntil(
        [this] { return snackbarShows("Category is used by products", SnackbarKind::error); }));
    // The repository refused the delete: both cards stay, and the counter is not refreshed.
    EXPECT_EQ(cardNames(), (QStringList{"Drinks", "Snacks"}));
    EXPECT_EQ(counterRefreshes, 0);

    answerDialogs([](QDialog& dialog) { click(dialog, QStringLiteral("confirmDialogYesButton")); });
    clickOnCard(QStringLiteral("Snacks"), "deleteCategoryButton");
    ASSERT_TRUE(
        waitUntil([this] { return snackbarShows("Category deleted", SnackbarKind::success); }));
    EXPECT_EQ(cardNames(), QStringList{"Drinks"});
    // A successful delete refreshes the counter once.
    EXPECT_TRUE(waitUntil([this] { return counterRefreshes == 1; }));
}

TEST_F(CategoryPageTest, SwipeFromRightToLeftAsksBeforeDeletingAndTheCardSpringsBack)
{
    addCategory(QStringLiteral("Snacks"));
    open();
    CategoryCard* snacks = card(QStringLiteral("Snacks"));

    // Pulls are shares of the card's width; negative ones go towards the start (left).
    const auto share = [snacks](double fraction) {
        // Truncated to whole pixels.
        return static_cast<int>(snacks->width() * fraction);
    };
    // A short pull springs back without asking.
    EXPECT_GT(swipe(*snacks, share(-0.15)), 0.0);
    EXPECT_TRUE(waitUntil([snacks] { return snacks->swipeOffset() == 0; }));
    // A short wait after the card springs back gives a late dialog time to appear before
    // dialogsShown is checked.
    QTest::qWait(20);
    EXPECT_EQ(dialogsShown, 0);

    // A pull to the right does not move the card.
    EXPECT_EQ(swipe(*snacks, share(0.3)), 0.0);

    bool sawRedBehindTheCard = false;
    answerDialogs([&](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Delete Category"));
        click(dialog, QStringLiteral("confirmDialogNoButton"));
    });
    // Grabbed when deleteRequested fires, while the card is still pulled aside, so the pixel near
    // the right edge is whatever shows behind the card.
    QObject::connect(snacks, &CategoryCard::deleteRequested, snacks, [&] {
        const QImage shown = snacks->grab().toImage();
        sawRedBehindTheCard =
            shown.pixelColor(shown.width() - 8, shown.height() / 2) == AppColors::error;
    });
    // A pull of 0.6 of the width goes past the threshold share and asks for deletion.
    EXPECT_GT(swipe(*snacks, share(-0.6)), snacks->width() * CategoryCard::swipeThreshold);

    // Waits for the one dialog to have been shown and answered No.
    ASSERT_TRUE(waitUntil(
        [this] { return dialogsShown == 1 && find<QDialog>("confirmDialog") == nullptr; }));
    EXPECT_TRUE(sawRedBehindTheCard);
    // After the No, the card springs back and stays listed, and no delete event is sent.
    EXPECT_TRUE(waitUntil([snacks] { return snacks->swipeOffset() == 0; }));
    EXPECT_EQ(cardNames(), QStringList{"Snacks"});
    EXPECT_TRUE(eventsStartingWith("CategoryEvent.deleteCategory").isEmpty());
}
