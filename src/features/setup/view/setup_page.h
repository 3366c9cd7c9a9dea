#pragma once

#include <QWidget>

class AppNavigator;
class BusySpinner;
class QLineEdit;
class QPushButton;
class SetupBloc;
struct SetupState;

// First-run setup: asks for the shop's name and mobile number, then moves on to the counter.
class SetupPage final : public QWidget {
    Q_OBJECT

public:
    SetupPage(SetupBloc& bloc, AppNavigator& navigator, QWidget* parent = nullptr);

private:
    void _submit();
    void _render(const SetupState& state);
    void _react(const SetupState& previous, const SetupState& current);

    SetupBloc& _bloc;
    AppNavigator& _navigator;
    QLineEdit* _shopName;
    QLineEdit* _mobile;
    QPushButton* _submitButton;
    BusySpinner* _spinner;
};
