#include "app/dialog.h"
#include "ui_dialog.h"

#include "app/firstframe.h"
#include "app/icons.h"
#include "app/mainwindow.h"
#include "app/progresspictures.h"
#include "app/startupprobe.h"
#include "app/windowsize.h"
#include "model/catalogue.h"
#include "model/programmodel.h"
#include "view/body.h"
#include "view/memoryrelease.h"
#include "view/bodypart.h"
#include "view/miosuit.h"
#include "view/picturecache.h"
#include "view/programscene.h"
#include "view/rawpicture.h"

#include <QApplication>
#include <QDebug>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace {
// A preparation step takes up to some 10 ms: none starts this close to the
// main window's construction, which must not wait for one.
const int kSplashDelay = 500;
const int kLastStepBefore = kSplashDelay - 40;
// The values the main window reports while it is built.
const int kReports[] = {30, 60, 65, 70, 75, 80, 85, 90, 100};

// Draws the letters of either language in font, out of sight, so that the
// font is loaded and its glyphs are rendered when the window first draws text.
void drawGlyphs(const QFont &font)
{
    const QString lines[] = {
        QStringLiteral(" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"),
        QStringLiteral("abcdefghijklmnopqrstuvwxyz{|}~"),
        QStringLiteral("\u0401\u0410\u0411\u0412\u0413\u0414\u0415\u0416\u0417\u0418\u0419\u041a\u041b"
                       "\u041c\u041d\u041e\u041f\u0420\u0421\u0422\u0423\u0424\u0425\u0426\u0427\u0428"
                       "\u0429\u042a\u042b\u042c\u042d\u042e\u042f"),
        QStringLiteral("\u0430\u0431\u0432\u0433\u0434\u0435\u0436\u0437\u0438\u0439\u043a\u043b\u043c"
                       "\u043d\u043e\u043f\u0440\u0441\u0442\u0443\u0444\u0445\u0446\u0447\u0448\u0449"
                       "\u044a\u044b\u044c\u044d\u044e\u044f\u0451")};
    QImage scratch(1024, 160, QImage::Format_RGB32);
    QPainter painter(&scratch);
    painter.setFont(font);
    // Glyphs are kept per quarter-pixel position along the line.
    for (int i = 0; i < 4; ++i) {
        for (int quarter = 0; quarter < 4; ++quarter)
            painter.drawText(QPointF(4 + quarter / 4.0, 32 * (i + 1)), lines[i]);
    }
}

// One picture that lights a part per idle moment, until all are decoded.
void prepareHighlights(QPointer<Body> body)
{
    if (body && body->prepareNextHighlight())
        QTimer::singleShot(0, qApp, [body] { prepareHighlights(body); });
    else
        // Each highlight was cropped from a full-size decode: the heap
        // they passed through goes back.
        MemoryRelease::giveBack();
}
} // namespace

Dialog::Dialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::Dialog)
{
    ui->setupUi(this);
    // The banner (banner.jpg) from its uncompressed pixels: nothing to decode
    // before the splash is shown.
    QImage banner = RawPicture::read(QStringLiteral(":/icons/icons/banner.rgb32"));
    if (banner.isNull())
        banner.load(QStringLiteral(":/icons/icons/banner.jpg"));
    ui->label->setPixmap(QPixmap::fromImage(std::move(banner)));
    setWindowFlag(Qt::FramelessWindowHint);
    m_sinceBuilt.start();
    QTimer::singleShot(kSplashDelay, this, &Dialog::startMainWindow);
    m_pictures = new ProgressPictures(ui->progressBar, ui->label);

    // The main window's model and scene; building them shows nothing.
    m_steps << [this] { m_model = new ProgramModel; } << [this] { m_scene = new ProgramScene(m_model); };
    m_steps << [this] {
        for (int value : kReports)
            m_pictures->prepare(value);
    };
    m_steps << [] { Icons::prepare(); };
    m_steps << [this] {
        if (m_scene)
            m_scene->suit()->prepareShapes();
    };
    // The fonts of the window's first frame and the glyphs it draws, one
    // font per step.
    QFont statusFont = QApplication::font();
    statusFont.setFamily(QStringLiteral("Arial Rounded MT Bold"));
    for (const QFont &font : {QApplication::font(), statusFont, ProgramScene::captionFont()})
        m_steps << [font] { drawGlyphs(font); };
    FirstFrame::thenIdle(this, [this] {
        for (const PartRow &row : Catalogue::readParts()) {
            for (const QString &path :
                 {row.images1.value(BodyPart::Highlight), row.images2.value(BodyPart::Highlight)})
                m_steps << [path] { PictureCache::picture(path); };
        }
        prepareNext();
    });
}

void Dialog::prepareNext()
{
    if (m_steps.isEmpty() || m_sinceBuilt.elapsed() > kLastStepBefore)
        return;
    m_steps.takeFirst()();
    QTimer::singleShot(0, this, &Dialog::prepareNext);
}

Dialog::~Dialog()
{
    // Made, but the window never took them.
    delete m_scene;
    delete m_model;
    delete ui;
}

void Dialog::handOver(ProgramModel **model, ProgramScene **scene)
{
    *model = m_model;
    *scene = m_scene;
    m_model = nullptr;
    m_scene = nullptr;
    m_steps.clear();
}

void Dialog::setProgress(int value)
{
    qDebug() << value;
    ui->progressBar->setValue(value);
    if (value == 100) {
        close();
        // The splash is not shown again: its banner and its window's
        // pixels go now rather than when the program ends.
        ui->label->clear();
        destroy();
    }
}

void Dialog::startMainWindow()
{
    qDebug("MainWindow start");
    // The main window lives until the program ends; closing it ends the
    // event loop because it is then the last visible window.
    MainWindow *window = new MainWindow(this);
    // Within the screen, however small it is.
    WindowSize::fit(window);
    window->show();
    QPointer<Body> body = window->programScene()->body();
    // What hovering needs (the detectors' label map, then the pictures that
    // light the parts) is decoded once the window is on the screen, on idle
    // moments, so that neither the first frame nor the first hover waits for
    // it; a hover that comes before decodes what it needs at once.
    FirstFrame::thenIdle(window, [body] {
        if (!body)
            return;
        body->prepareHitTesting();
        QTimer::singleShot(0, qApp, [body] { prepareHighlights(body); });
    });
    StartupProbe::watch(window);
    // The window is on the screen before the file is read, so that a box
    // refusing the file stands over it.
    if (!m_startFile.isEmpty()) {
        const QString fileName = m_startFile;
        FirstFrame::thenIdle(window, [window, fileName] { window->openStartFile(fileName); });
    }
}
