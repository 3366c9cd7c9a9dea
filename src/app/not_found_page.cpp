/*
 * Builds a page with one centred label, size 18 in the error colour, laid out to fill the page.
 */
#include "app/not_found_page.h"

#include "shared/ui/app_colors.h"
#include "shared/ui/font_palette.h"

#include <QLabel>
#include <QVBoxLayout>

NotFoundPage::NotFoundPage(QWidget* parent)
    : QWidget(parent)
{
    auto* message = new QLabel(QStringLiteral("Page not found"));
    message->setObjectName(QStringLiteral("notFoundMessage"));
    message->setAlignment(Qt::AlignCenter);
    FontPalette::apply(message, {FontPalette::font(18), AppColors::error});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(message);
}
