#include "app/languagesettings.h"

#include <QDataStream>
#include <QIODevice>
#include <QString>

LanguageSettings::Language LanguageSettings::read(QIODevice *device)
{
    QDataStream stream(device);
    stream.setVersion(QDataStream::Qt_5_15);
    QString name;
    stream >> name;
    return name == QLatin1String("English") ? English : Russian;
}
