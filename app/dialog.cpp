#include "app/dialog.h"
#include "ui_dialog.h"

#include "app/firstframe.h"
#include "app/mainwindow.h"
#include "app/startupprobe.h"
#include "model/catalogue.h"
#include "view/body.h"
#include "view/bodypart.h"
#include "view/picturecache.h"

#include <QApplication>
#include <QDebug>
#include <QTimer>

namespace {
// A decoding step takes some 10 ms: none starts this close to the main
// window's construction, which must not wait for one.
const int kSplashDelay = 500;
const int kLastStepBefore = kSplashDelay - 40;

// One picture that lights a part per idle moment, until all are decoded.
void prepareHighlights()
{
    if (Body::instance()->prepareNextHighlight())
        QTimer::singleShot(0, qApp, &prepareHighlights);
}
} // namespace

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog)
{
    ui->setupUi(this);
    setWindowFlag(Qt::FramelessWindowHint);
    m_sinceBuilt.start();
    QTimer::singleShot(kSplashDelay, this, SLOT(startMainWindow()));
    FirstFrame::thenIdle(this, [this] {
        for (const PartRow &row : Catalogue::readParts())
            m_highlights << row.images1.value(BodyPart::Highlight) << row.images2.value(BodyPart::Highlight);
        decodeNextHighlight();
    });
}

void Dialog::decodeNextHighlight()
{
    if (m_highlights.isEmpty() || m_sinceBuilt.elapsed() > kLastStepBefore)
        return;
    PictureCache::picture(m_highlights.takeFirst());
    QTimer::singleShot(0, this, &Dialog::decodeNextHighlight);
}

Dialog::~Dialog()
{
    delete ui;
}

void Dialog::setProgress(int value)
{
    qDebug() << value;
    ui->progressBar->setValue(value);
    if (value == 100)
        close();
}

void Dialog::startMainWindow()
{
    qDebug("MainWindow start");
    // The main window lives until the program ends; closing it ends the
    // event loop because it is then the last visible window.
    MainWindow *window = new MainWindow(this);
    window->show();
    // What hovering needs (the detectors' label map, then the pictures that
    // light the parts) is decoded once the window is on the screen, on idle
    // moments, so that neither the first frame nor the first hover waits for
    // it; a hover that comes before decodes what it needs at once.
    FirstFrame::thenIdle(window, [] {
        Body::instance()->prepareHitTesting();
        QTimer::singleShot(0, qApp, &prepareHighlights);
    });
    StartupProbe::watch(window);
}
