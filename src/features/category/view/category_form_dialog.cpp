/*
 * Builds the dialog that adds or renames a category on top of CategoryBloc. Each edit sends
 * FormNameChanged, so the bloc's formName is what _submit reads. _submit checks the trimmed name
 * locally, refusing a blank name or one that matches a loaded category regardless of case, then
 * adds an AddCategory or UpdateCategory event. State changes reach _render, which swaps the submit
 * label for a spinner while saving. Effects reach _react, which shows an error or closes the
 * dialog. WordCapitalizer is an event filter owned by the line edit.
 */
#include "features/category/view/category_form_dialog.h"

#include "features/category/bloc/category_bloc.h"
#include "shared/ui/app_snackbar.h"
#include "shared/ui/busy_spinner.h"
#include "shared/ui/dialog_parts.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Capitalises a letter typed at the start of a word, as a touch keyboard's shift key would.
// Pasted text is left as it is.
class WordCapitalizer final : public QObject {
public:
    explicit WordCapitalizer(QLineEdit* field)
        : QObject(field)
        , _field(field)
    {
        field->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // Only key presses are looked at; every other event goes on to the field unchanged.
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const QString typed = static_cast<QKeyEvent*>(event)->text();
        // Typing "a" at the start or after a space inserts "A" and consumes the key;
        // multi-character text, capitals, digits and other letters pass through.
        if (typed.size() != 1 || !typed.at(0).isLower() || !_atWordStart()) {
            return false;
        }
        // insert replaces any selection, just as the key itself would.
        _field->insert(typed.toUpper());
        return true;
    }

private:
    bool _atWordStart() const
    {
        // With a selection the typed letter replaces it, so the character before the selection
        // decides.
        const int position =
            _field->hasSelectedText() ? _field->selectionStart() : _field->cursorPosition();
        // position is above zero whenever at() is reached, so position - 1 is a valid index.
        return position == 0 || _field->text().at(position - 1).isSpace();
    }

    QLineEdit* _field;
};

} // namespace

CategoryFormDialog::CategoryFormDialog(CategoryBloc& bloc, CategoryPtr editing, QWidget* parent)
    : QDialog(parent)
    , _bloc(bloc)
    , _editing(std::move(editing))
    , _submitLabel(_editing ? QStringLiteral("Update") : QStringLiteral("Save"))
    , _name(new QLineEdit(_bloc.state().formName, this))
    , _cancel(DialogParts::textButton(QStringLiteral("Cancel"),
                                      QStringLiteral("categoryDialogCancelButton"), this))
    , _submitButton(DialogParts::actionButton(
          _submitLabel, QStringLiteral("categoryDialogSubmitButton"), false, this))
    , _spinner(new BusySpinner(Qt::white, 20, _submitButton))
{
    const QString title =
        _editing ? QStringLiteral("Edit Category") : QStringLiteral("New Category");
    setObjectName(QStringLiteral("categoryFormDialog"));
    setWindowTitle(title);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedWidth(400);

    const QString hint = QStringLiteral("Category name");
    _name->setObjectName(QStringLiteral("categoryNameField"));
    _name->setPlaceholderText(hint);
    _name->setAccessibleName(hint);
    new WordCapitalizer(_name);

    _spinner->hide();
    auto* spinnerLayout = new QHBoxLayout(_submitButton);
    spinnerLayout->setContentsMargins(0, 0, 0, 0);
    spinnerLayout->addWidget(_spinner, 0, Qt::AlignCenter);
    // Without auto-default, Enter in the box does not also click a button; returnPressed already
    // calls _submit.
    _submitButton->setAutoDefault(false);
    _cancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addWidget(_cancel, 1);
    buttons->addWidget(_submitButton, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(DialogParts::title(title, this));
    layout->addWidget(_name);
    layout->addLayout(buttons);

    // textEdited fires only for the user's own edits, so the state is fed from the box and never
    // the reverse.
    connect(_name, &QLineEdit::textEdited, this,
            [this](const QString& name) { _bloc.add(CategoryEvent::FormNameChanged{name}); });
    connect(_name, &QLineEdit::returnPressed, this, &CategoryFormDialog::_submit);
    connect(_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(_submitButton, &QPushButton::clicked, this, &CategoryFormDialog::_submit);
    _bloc.listen(this,
                 [this](const CategoryState&, const CategoryState& current) { _render(current); });
    _bloc.listenEffects(this, [this](const CategoryEffect::Any& effect) { _react(effect); });
    // Renders once at once so the buttons match the state as the dialog opens.
    _render(_bloc.state());
    _name->setFocus();
}

void CategoryFormDialog::_submit()
{
    const CategoryState& state = _bloc.state();
    // Enter or a click while a save runs is ignored.
    if (state.isSubmitting) {
        return;
    }
    const QString name = state.formName.trimmed();
    if (name.isEmpty()) {
        AppSnackbar::showError(QStringLiteral("Category name is required"));
        return;
    }
    // Lower-casing every letter also refuses names that differ only in the case of letters
    // outside ASCII, which the database would let through.
    const QString lowerName = name.toLower();
    for (const CategoryPtr& category : state.categories) {
        // The category being edited is skipped, so renaming "snacks" to "Snacks" is allowed.
        const bool sameCategory = _editing && category->id == _editing->id;
        if (!sameCategory && category->name.toLower() == lowerName) {
            AppSnackbar::showError(QStringLiteral("Category already exists"));
            return;
        }
    }
    if (_editing) {
        _bloc.add(CategoryEvent::UpdateCategory{CategoryModel{_editing->id, name}});
    } else {
        _bloc.add(CategoryEvent::AddCategory{name});
    }
}

void CategoryFormDialog::_render(const CategoryState& state)
{
    _cancel->setEnabled(!state.isSubmitting);
    _submitButton->setEnabled(!state.isSubmitting);
    // The label is cleared so the spinner shows alone in the button.
    _submitButton->setText(state.isSubmitting ? QString() : _submitLabel);
    _spinner->setVisible(state.isSubmitting);
}

void CategoryFormDialog::_react(const CategoryEffect::Any& effect)
{
    // A dialog already closed (and waiting to be deleted) has nothing left to show.
    if (!isVisible()) {
        return;
    }
    if (const auto* refused = std::get_if<CategoryEffect::NameRefused>(&effect)) {
        AppSnackbar::showError(refused->message);
    } else if (const Notice& notice = std::get<Notice>(effect); notice.isError()) {
        AppSnackbar::showError(notice.text);
    } else {
        accept();
    }
}
