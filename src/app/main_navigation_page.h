#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

class AppNavigator;
class NavigationBar;
class QVBoxLayout;

// The shell around the six working screens: the current screen fills the page and the floating
// navigation bar lies over its bottom. The router keeps one shell while moving between its
// locations and swaps the screen, so the highlight slides from the old item to the new one.
class MainNavigationPage final : public QWidget {
    Q_OBJECT

public:
    // `navigator` must outlive the shell.
    explicit MainNavigationPage(AppNavigator& navigator, QWidget* parent = nullptr);

    // Shows `child` as the screen of `location` and selects that location's item. The shell owns
    // the child; the previous one is hidden at once and deleted once control returns to the event
    // loop (the swap may run inside one of its own handlers).
    void setChild(QWidget* child, const QString& location);
    QWidget* child() const { return _child; }
    QString location() const { return _location; }
    NavigationBar* navigationBar() const { return _bar; }

    // The item for a location: the first of "/products", "/categories", "/history", "/report",
    // "/printer-setup" that the location starts with, else the first item ("/home").
    static int _getSelectedIndex(const QString& location);
    // Goes to the location of the item at `index`, also when it is already selected.
    void _onItemTapped(int index);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void _placeNavigationBar();

    AppNavigator& _navigator;
    QVBoxLayout* _layout;
    NavigationBar* _bar;
    QPointer<QWidget> _child;
    QString _location;
};
