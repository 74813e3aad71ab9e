<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>CustomSliderWidget</name>
    <message>
        <source> us</source>
        <translation> мкс</translation>
    </message>
    <message>
        <source>0 us</source>
        <translation>0 мкс</translation>
    </message>
</context>
<context>
    <name>ImpulseAdder</name>
    <message>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>Down</source>
        <translation>Низ</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Up</source>
        <translation>Верх</translation>
    </message>
</context>
<context>
    <name>IntervalSimulation</name>
    <message>
        <source>Interval Simulation</source>
        <translation>Симуляция</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>IntervalSimulationWidget</name>
    <message>
        <source>Interval Simulation</source>
        <translation>Симуляция</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
</context>
<context>
    <name>IntervalWidget</name>
    <message>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Lower
Body</source>
        <translation>Низ
Тела</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <source>Upper
Body</source>
        <translation>Верх
Тела</translation>
    </message>
</context>
<context>
    <name>LicenceText</name>
    <message>
        <source>Licence agreement</source>
        <translation>Лицензионное соглашение</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Печать документа</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>All data was successfully sent</source>
        <translation>Загрузка данных успешно завершена</translation>
    </message>
    <message>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <source>Device isn&apos;t &lt;br&gt;
connected</source>
        <translation>Прибор не &lt;br&gt;
подключен</translation>
    </message>
    <message>
        <source>Do you want to clear current halfhour data?</source>
        <translation>Вы хотите очистить данные текущего полчаса?</translation>
    </message>
    <message>
        <source>Do you want to clear data?</source>
        <translation>Вы хотите очистить данные?</translation>
    </message>
    <message>
        <source>Do you want to copy current halfhour to other?</source>
        <translation>Вы хотите скопировать текущие полчаса в другие?</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>Экспорт PDF</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <source>First
Halfhour</source>
        <translation>Первые
Полчаса</translation>
    </message>
    <message>
        <source>Halfhour mode</source>
        <translation>Режим получасов</translation>
    </message>
    <message>
        <source>Heat</source>
        <translation>Нагрев</translation>
    </message>
    <message>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Лицензия</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Ports</source>
        <translation>Порты</translation>
    </message>
    <message>
        <source>Ports: &quot;</source>
        <translation>Порты: &quot;</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Recieve</source>
        <translation>Получить</translation>
    </message>
    <message>
        <source>Mevolta</source>
        <translation>Mevolta</translation>
    </message>
    <message>
        <source>Mevolta (*.mio);;All Files (*)</source>
        <translation>Mevolta (*.mio);;All Files (*)</translation>
    </message>
    <message>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <source>Second
Halfhour</source>
        <translation>Вторые
Полчаса</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Unable to open file</source>
        <translation>Ошибка открытия файла</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Discard</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <source>No recent files</source>
        <translation>Нет недавних файлов</translation>
    </message>
    <message>
        <source>Recent</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <source>Save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <source>The file %1 no longer exists. It was removed from the recent files.</source>
        <translation>Файл %1 больше не существует. Он удалён из списка недавних файлов.</translation>
    </message>
</context>
<context>
    <name>RecieveDialog</name>
    <message>
        <source>Recieving data</source>
        <translation>Передача информации</translation>
    </message>
    <message>
        <source>Recieving data from device. Please, wait...</source>
        <translation>Идёт передача информации с прибора. Пожалуйста, подождите...</translation>
    </message>
</context>
</TS>
