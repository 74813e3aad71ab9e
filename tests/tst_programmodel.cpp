#include "model/programmodel.h"

#include <QtTest>

class TestProgramModel : public QObject
{
    Q_OBJECT
};

QTEST_GUILESS_MAIN(TestProgramModel)
#include "tst_programmodel.moc"
