#include "print/programpreview.h"

#include "print/programprinter.h"
#include "print/programsheet.h"

#include <QComboBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QToolBar>

ProgramPreview::ProgramPreview(ProgramPrinter *picture, ProgramSheet *sheet, QWidget *parent)
    : QPrintPreviewDialog(parent)
    , m_picture(picture)
    , m_sheet(sheet)
    , m_choice(new QComboBox(this))
{
    setObjectName(QStringLiteral("ProgramPreview"));
    m_choice->setObjectName(QStringLiteral("previewChoice"));
    m_choice->addItem(tr("Picture"));
    m_choice->addItem(tr("Program sheet"));
    m_choice->setAccessibleName(tr("What to preview"));
    // First in the tool bar: on a small screen the bar's end goes behind
    // its "»" button, and the choice must stay in sight.
    if (QToolBar *bar = findChild<QToolBar *>()) {
        QAction *first = bar->actions().value(0);
        bar->insertWidget(first, m_choice);
        bar->insertSeparator(first);
    }
    connect(m_choice, &QComboBox::currentIndexChanged, this,
            [this](int index) { setShown(index == Sheet ? Sheet : Picture); });
    connect(this, &QPrintPreviewDialog::paintRequested, this, &ProgramPreview::paint);
    // A page large enough to read, within the window it belongs to.
    if (parent)
        resize(parent->window()->size() * 0.9);
}

void ProgramPreview::setShown(Shown shown)
{
    if (shown == m_shown)
        return;
    m_shown = shown;
    m_choice->setCurrentIndex(shown);
    if (auto *preview = findChild<QPrintPreviewWidget *>())
        preview->updatePreview();
}

void ProgramPreview::paint(QPrinter *printer)
{
    if (m_shown == Sheet) {
        // The sheet lays out its A4 pages itself, margins included.
        printer->setFullPage(true);
        m_sheet->print(printer);
    } else {
        printer->setFullPage(false);
        m_picture->print(printer);
    }
}
