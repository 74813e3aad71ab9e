/*
 * Builds a dialog with the window icon at left, the program's name, version and description beside
 * it, and two buttons below. The constructor creates the widgets, then retranslate() fills in the
 * translatable texts, and changeEvent() runs it again when the language changes. The licence
 * button only emits a signal, so whoever opens the dialog shows the agreement.
 */
#include "app/aboutbox.h"

#include "model/version.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFont>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    // A child without its own icon inherits its parent's, so the file is loaded only when there is
    // none to inherit. This comes before the 64-pixel picture below, which is taken from
    // windowIcon().
    if (!parent || parent->windowIcon().isNull())
        setWindowIcon(QIcon(QStringLiteral(":/icons/icons/mevolta1.ico")));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("labelIcon"));
    icon->setPixmap(windowIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_nameLabel = new QLabel(QStringLiteral("Mevolta"), this);
    m_nameLabel->setObjectName(QStringLiteral("labelName"));
    QFont nameFont = m_nameLabel->font();
    // Scales with the user's font: 10 pt becomes 16 pt.
    nameFont.setPointSizeF(nameFont.pointSizeF() * 1.6);
    nameFont.setBold(true);
    m_nameLabel->setFont(nameFont);

    m_versionLabel = new QLabel(this);
    m_versionLabel->setObjectName(QStringLiteral("labelVersion"));
    m_versionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_descriptionLabel = new QLabel(this);
    m_descriptionLabel->setObjectName(QStringLiteral("labelDescription"));
    m_descriptionLabel->setWordWrap(true);

    auto *texts = new QVBoxLayout;
    texts->addWidget(m_nameLabel);
    texts->addWidget(m_versionLabel);
    texts->addSpacing(6);
    texts->addWidget(m_descriptionLabel);
    texts->addStretch();

    auto *top = new QHBoxLayout;
    top->addWidget(icon);
    top->addSpacing(8);
    top->addLayout(texts, 1);

    auto *buttons = new QDialogButtonBox(this);
    m_licenceButton = buttons->addButton(QString(), QDialogButtonBox::ActionRole);
    m_licenceButton->setObjectName(QStringLiteral("pushButtonLicence"));
    // Keeps Enter on Close even while this button has the focus.
    m_licenceButton->setAutoDefault(false);
    m_closeButton = buttons->addButton(QDialogButtonBox::Close);
    m_closeButton->setObjectName(QStringLiteral("pushButtonClose"));
    m_closeButton->setDefault(true);
    connect(m_licenceButton, &QPushButton::clicked, this, &AboutBox::licenceRequested);
    // The standard Close button has the reject role, so it arrives here.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(8);
    layout->addWidget(buttons);

    // Needs all the labels and buttons above, since it dereferences them unchecked.
    retranslate();
    setMinimumWidth(420);
    setSizeGripEnabled(false);
}

void AboutBox::retranslate()
{
    setWindowTitle(tr("About Mevolta"));
    m_versionLabel->setText(tr("Version %1").arg(QString::fromLatin1(mevoltaVersion())));
    m_descriptionLabel->setText(
        tr("Editor of the stimulation programs of the EMS suit, with the serial link to its control unit."));
    m_licenceButton->setText(tr("License agreement"));
    m_closeButton->setText(tr("Close"));
}

void AboutBox::changeEvent(QEvent *event)
{
    // Sent when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}
