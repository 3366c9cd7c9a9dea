#pragma once

#include "features/category/bloc/category_effect.h"
#include "shared/models/category_model.h"

#include <QDialog>

class BusySpinner;
class CategoryBloc;
class QLineEdit;
class QPushButton;
struct CategoryState;

// The form that adds a category ("New Category") or renames one ("Edit Category"). Its working
// state lives in CategoryBloc: open it right after CategoryEvent::FormOpened. The box starts
// with the state's formName and from then on drives the state, never the other way round. The
// dialog closes itself when a save succeeds, and deletes itself once closed.
class CategoryFormDialog final : public QDialog {
    Q_OBJECT

public:
    // Edit mode for `editing`, add mode for nullptr.
    CategoryFormDialog(CategoryBloc& bloc, CategoryPtr editing, QWidget* parent);

private:
    void _submit();
    void _render(const CategoryState& state);
    void _react(const CategoryEffect::Any& effect);

    CategoryBloc& _bloc;
    CategoryPtr _editing;
    QString _submitLabel;
    QLineEdit* _name;
    QPushButton* _cancel;
    QPushButton* _submitButton;
    BusySpinner* _spinner;
};
