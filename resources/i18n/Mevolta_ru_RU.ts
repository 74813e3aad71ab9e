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
    <message>
        <source>Export program sheet</source>
        <translation>Экспорт листа программы</translation>
    </message>
    <message>
        <source>Export program sheet (PDF)...</source>
        <translation>Экспорт листа программы (PDF)...</translation>
    </message>
</context>
<context>
    <name>ProgramSheet</name>
    <message>
        <source>%1: pairs that are on</source>
        <translation>%1: включённые пары</translation>
    </message>
    <message>
        <source>%1: steps of 1.5 min</source>
        <translation>%1: шаги по 1,5 мин</translation>
    </message>
    <message>
        <source>Adductor longus</source>
        <translation>Длинная приводящая мышца</translation>
    </message>
    <message>
        <source>Biceps brachii</source>
        <translation>Двуглавая мышца плеча</translation>
    </message>
    <message>
        <source>Biceps femoris, long head</source>
        <translation>Двуглавая мышца бедра, дл. головка</translation>
    </message>
    <message>
        <source>Both half-hours (the same program)</source>
        <translation>Оба получаса (одна программа)</translation>
    </message>
    <message>
        <source>Deltoid, anterior part</source>
        <translation>Дельтовидная мышца, передняя часть</translation>
    </message>
    <message>
        <source>Erector spinae</source>
        <translation>Мышца, выпрямляющая позвоночник</translation>
    </message>
    <message>
        <source>Extensor carpi ulnaris</source>
        <translation>Локтевой разгибатель запястья</translation>
    </message>
    <message>
        <source>First half-hour</source>
        <translation>Первый получас</translation>
    </message>
    <message>
        <source>From–to, min</source>
        <translation>С–по, мин</translation>
    </message>
    <message>
        <source>Gluteus maximus</source>
        <translation>Большая ягодичная мышца</translation>
    </message>
    <message>
        <source>Gluteus medius</source>
        <translation>Средняя ягодичная мышца</translation>
    </message>
    <message>
        <source>Heater %1</source>
        <translation>Нагреватель %1</translation>
    </message>
    <message>
        <source>Heaters on</source>
        <translation>Включённые нагреватели</translation>
    </message>
    <message>
        <source>Latissimus dorsi</source>
        <translation>Широчайшая мышца спины</translation>
    </message>
    <message>
        <source>Muscle</source>
        <translation>Мышца</translation>
    </message>
    <message>
        <source>No heater is on.</source>
        <translation>Ни один нагреватель не включён.</translation>
    </message>
    <message>
        <source>No pair is on.</source>
        <translation>Ни одна пара не включена.</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <source>One half-hour for both half-hours, 60 min</source>
        <translation>Один получас на оба получаса, 60 мин</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <source>Pair / min</source>
        <translation>Пара / мин</translation>
    </message>
    <message>
        <source>Palmaris longus</source>
        <translation>Длинная ладонная мышца</translation>
    </message>
    <message>
        <source>Program sheet, %1</source>
        <translation>Лист программы, %1</translation>
    </message>
    <message>
        <source>Rectus abdominis</source>
        <translation>Прямая мышца живота</translation>
    </message>
    <message>
        <source>Rectus femoris</source>
        <translation>Прямая мышца бедра</translation>
    </message>
    <message>
        <source>Second half-hour</source>
        <translation>Второй получас</translation>
    </message>
    <message>
        <source>Side</source>
        <translation>Сторона</translation>
    </message>
    <message>
        <source>Sternocleidomastoid</source>
        <translation>Грудино-ключично-сосцевидная мышца</translation>
    </message>
    <message>
        <source>Tibialis anterior</source>
        <translation>Передняя большеберцовая мышца</translation>
    </message>
    <message>
        <source>Trapezius</source>
        <translation>Трапециевидная мышца</translation>
    </message>
    <message>
        <source>Triceps brachii</source>
        <translation>Трёхглавая мышца плеча</translation>
    </message>
    <message>
        <source>Triceps surae (calf)</source>
        <translation>Трёхглавая мышца голени (икра)</translation>
    </message>
    <message>
        <source>Two half-hours, 60 min</source>
        <translation>Два получаса, 60 мин</translation>
    </message>
    <message>
        <source>Unnamed program</source>
        <translation>Программа без имени</translation>
    </message>
    <message>
        <source>Vastus lateralis</source>
        <translation>Латеральная широкая мышца бедра</translation>
    </message>
    <message>
        <source>Width, µs</source>
        <translation>Ширина, мкс</translation>
    </message>
    <message>
        <source>left</source>
        <translation>слева</translation>
    </message>
    <message>
        <source>right</source>
        <translation>справа</translation>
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
