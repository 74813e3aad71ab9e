/*
 * Parses the command line, checks the resources folder and runs the chosen renderers, manifest
 * pictures first and then the anatomy artwork. The steps share two lists, one of written outputs
 * and one of problems, which are reported at the end. The exit code is 2 for a bad resources
 * folder, 1 when a step fails or reports a problem, and 0 otherwise.
 */
#include "artwork.h"
#include "manifest.h"

#include <QCommandLineParser>
#include <QDir>
#include <QGuiApplication>
#include <QTextStream>

// artgen --resources <resources dir> --docs <docs dir> [--only-manifests | --only-anatomy | --only-detectors]
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Renders the program's pictures and catalogues from their vector sources."));
    parser.addHelpOption();
    parser.addOption(
        {QStringLiteral("resources"), QStringLiteral("The resources folder."), QStringLiteral("dir")});
    parser.addOption(
        {QStringLiteral("docs"), QStringLiteral("Where the contact sheet goes."), QStringLiteral("dir")});
    parser.addOption({QStringLiteral("only-manifests"),
                      QStringLiteral("Render only the pictures listed in the manifests.")});
    parser.addOption(
        {QStringLiteral("only-anatomy"), QStringLiteral("Render only the body pictures and catalogues.")});
    parser.addOption({QStringLiteral("single-size"),
                      QStringLiteral("Skip the @2x pictures (a quick look while drawing).")});
    parser.addOption(
        {QStringLiteral("only-detectors"),
         QStringLiteral("Write only the hover detector map from the yellow overlays already there.")});
    // On --help or an unknown option process() prints its text and exits, so nothing below runs.
    parser.process(app);
    QTextStream err(stderr);
    const QString resources = parser.value(QStringLiteral("resources"));
    if (resources.isEmpty() || !QDir(resources).exists()) {
        err << "artgen: --resources must name the resources folder\n";
        return 2;
    }
    QStringList written;
    QStringList problems;
    bool ok = true;
    const bool onlyDetectors = parser.isSet(QStringLiteral("only-detectors"));
    // This switch wins over the other two: both later steps test for its absence.
    if (onlyDetectors)
        ok = Artwork::writeDetectorMap(resources, &written, &problems);
    if (!parser.isSet(QStringLiteral("only-anatomy")) && !onlyDetectors)
        ok = Manifest::renderAll(resources, &written, &problems);
    if (!parser.isSet(QStringLiteral("only-manifests")) && !onlyDetectors) {
        // Without --docs the sheet goes to a docs folder beside the resources folder.
        const QString docs = parser.value(QStringLiteral("docs")).isEmpty()
                                 ? QDir(resources).filePath(QStringLiteral("../docs"))
                                 : parser.value(QStringLiteral("docs"));
        Artwork artwork;
        artwork.setDoubleSize(!parser.isSet(QStringLiteral("single-size")));
        // generate() stands left of &&, so it runs even when the manifests failed, and their
        // failure still counts.
        ok = artwork.generate(resources, docs, &written, &problems) && ok;
    }
    for (const QString &p : problems)
        err << "artgen: " << p << "\n";
    QTextStream(stdout) << "artgen: wrote " << written.size() << " files\n";
    return ok && problems.isEmpty() ? 0 : 1;
}
