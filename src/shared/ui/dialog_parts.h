#pragma once

#include <QString>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QWidget;

// The pieces every catalogue dialog is made of, so they all look alike.
namespace DialogParts {
// The dialog's title in h18w600.
QLabel* title(const QString& text, QWidget* dialog);
// A flat button in the primary colour, for the answer that changes nothing.
QPushButton* textButton(const QString& label, const QString& objectName, QWidget* dialog);
// A raised button for the dialog's action; destructive ones are in the error colour.
QPushButton* actionButton(const QString& label, const QString& objectName, bool destructive,
                          QWidget* dialog);
// The dialog's two answers side by side at the right, the one that changes nothing first.
QHBoxLayout* answerRow(QPushButton* no, QPushButton* yes);
} // namespace DialogParts
