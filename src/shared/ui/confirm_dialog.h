#pragma once

#include <QDialog>

// A question with two answers: the dialog closes accepted for "yes" and rejected for "no" (and
// for any other way of closing it). It deletes itself once closed.
class ConfirmDialog final : public QDialog {
    Q_OBJECT

public:
    struct Texts {
        QString title;
        QString message;
        QString noLabel;
        QString yesLabel;
    };

    ConfirmDialog(const Texts& texts, Qt::TextFormat messageFormat, bool destructive,
                  QWidget* parent);
};
