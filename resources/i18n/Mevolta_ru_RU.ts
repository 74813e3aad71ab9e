<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>AboutBox</name>
    <message>
        <location filename="../../app/aboutbox.cpp" line="75"/>
        <source>About Mevolta</source>
        <translation>О программе Mevolta</translation>
    </message>
    <message>
        <location filename="../../app/aboutbox.cpp" line="76"/>
        <source>Version %1</source>
        <translation>Версия %1</translation>
    </message>
    <message>
        <location filename="../../app/aboutbox.cpp" line="78"/>
        <source>Editor of the stimulation programs of the EMS suit, with the serial link to its control unit.</source>
        <translation>Редактор программ стимуляции ЭМС-костюма со связью с его блоком управления по последовательному порту.</translation>
    </message>
    <message>
        <location filename="../../app/aboutbox.cpp" line="79"/>
        <source>License agreement</source>
        <translation>Лицензионное соглашение</translation>
    </message>
    <message>
        <location filename="../../app/aboutbox.cpp" line="80"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
</context>
<context>
    <name>CustomSliderWidget</name>
    <message>
        <location filename="../../view/customsliderwidget.cpp" line="67"/>
        <location filename="../../view/customsliderwidget.cpp" line="68"/>
        <source>Impulse width</source>
        <translation>Ширина импульса</translation>
    </message>
    <message>
        <location filename="../../view/customsliderwidget.cpp" line="70"/>
        <source>Arrow keys: 5 us; Page Up, Page Down: 25 us; Home: 25 us; End: 170 us; 0 or Delete: off</source>
        <translation>Стрелки: 5 мкс; Page Up, Page Down: 25 мкс; Home: 25 мкс; End: 170 мкс; 0 или Delete: выключить</translation>
    </message>
    <message>
        <location filename="../../view/customsliderwidget.cpp" line="71"/>
        <source>Click or drag to set the width, or type it and press Enter</source>
        <translation>Щёлкните или потяните, чтобы задать ширину, или введите её и нажмите Enter</translation>
    </message>
    <message>
        <location filename="../../view/customsliderwidget.cpp" line="72"/>
        <source>Impulse width typed</source>
        <translation>Вводимая ширина импульса</translation>
    </message>
    <message>
        <location filename="../../view/customsliderwidget.cpp" line="73"/>
        <location filename="../../view/customsliderwidget.cpp" line="131"/>
        <location filename="../../view/customsliderwidget.cpp" line="147"/>
        <location filename="../../view/popdotspair.cpp" line="136"/>
        <location filename="../../view/popdotspair.cpp" line="161"/>
        <source> us</source>
        <translation> мкс</translation>
    </message>
    <message>
        <location filename="../../view/customsliderwidget.ui" line="63"/>
        <source>0 us</source>
        <translation>0 мкс</translation>
    </message>
</context>
<context>
    <name>DeviceLink</name>
    <message>
        <location filename="../../device/devicelink.cpp" line="146"/>
        <source>The unit has not answered yet.</source>
        <translation>Блок управления ещё не ответил.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="148"/>
        <source>No unit answers on this port.</source>
        <translation>На этом порту не отвечает ни один блок управления.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="150"/>
        <source>The unit answers, but it does not send its program.</source>
        <translation>Блок управления отвечает, но не передаёт свою программу.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="152"/>
        <source>The connection to the unit was lost.</source>
        <translation>Связь с блоком управления потеряна.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="154"/>
        <source>The port was opened again.</source>
        <translation>Порт был открыт заново.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="156"/>
        <source>Parts of the program were lost on the line in every attempt.</source>
        <translation>Части программы терялись на линии при каждой попытке.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="162"/>
        <source>The unit&apos;s answer had more steps than a program has.</source>
        <translation>В ответе блока управления больше шагов, чем бывает в программе.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="164"/>
        <source>The unit&apos;s answer did not end.</source>
        <translation>Ответ блока управления не завершился.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="166"/>
        <source>The program in the unit changed while it was being read.</source>
        <translation>Программа в блоке управления изменилась, пока её считывали.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="168"/>
        <source>The port did not take the data.</source>
        <translation>Порт не принял данные.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="170"/>
        <source>The unit answered as another kind of unit than the one the program was sent to.</source>
        <translation>Ответил блок управления другого типа, не тот, которому была отправлена программа.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="172"/>
        <source>The unit does not hold what was sent.</source>
        <translation>В блоке управления не то, что было отправлено.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="384"/>
        <source>%1 of %2 steps arrived whole</source>
        <translation>целых шагов пришло: %1 из %2</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="389"/>
        <source>step %1 differs from an earlier answer, which was set aside</source>
        <translation>шаг %1 отличается от более раннего ответа, и тот отложен</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="393"/>
        <source>only %1 steps in common with an earlier answer, which was set aside</source>
        <translation>общих шагов с более ранним ответом лишь %1, и тот отложен</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="402"/>
        <source>nothing arrived for %1 s after the request</source>
        <translation>после запроса %1 с ничего не приходило</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="405"/>
        <source>no pair frame arrived within %1 s</source>
        <translation>за %1 с не пришло ни одного кадра пар</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="359"/>
        <location filename="../../device/devicelink.cpp" line="407"/>
        <source>the answer broke off after %1 of %2 steps</source>
        <translation>ответ оборвался: пришло шагов %1 из %2</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="414"/>
        <source>a step arrived after the last of %1</source>
        <translation>после последнего, %1-го, шага пришёл ещё один</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="417"/>
        <source>frames with a wrong checksum: %1</source>
        <translation>кадров с неверной контрольной суммой: %1</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="420"/>
        <source>frames of an earlier answer dropped before asking: %1</source>
        <translation>кадров прежнего ответа отброшено до запроса: %1</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="421"/>
        <location filename="../../device/devicelink.cpp" line="673"/>
        <source>Attempt %1: %2.</source>
        <translation>Попытка %1: %2.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="524"/>
        <source>pair %1: %2 us sent, %3 us held</source>
        <translation>пара %1: отправлено %2 мкс, в блоке %3 мкс</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="529"/>
        <source>pair %1, steps %2</source>
        <translation>пара %1, шаги %2</translation>
    </message>
    <message numerus="yes">
        <location filename="../../device/devicelink.cpp" line="533"/>
        <source>and %n more pair(s)</source>
        <translation>
            <numerusform>и ещё %n пара</numerusform>
            <numerusform>и ещё %n пары</numerusform>
            <numerusform>и ещё %n пар</numerusform>
        </translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="645"/>
        <source>No status answer for %1 s.</source>
        <translation>Нет ответа на опрос состояния уже %1 с.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="690"/>
        <source>the line did not fall quiet within %1 s</source>
        <translation>линия не затихла за %1 с</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="691"/>
        <source>the answer did not end within %1 s</source>
        <translation>ответ не завершился за %1 с</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="158"/>
        <source>The unit stops in the middle of its answers.</source>
        <translation>Блок управления останавливается посреди своих ответов.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="160"/>
        <source>The unit answers too late.</source>
        <translation>Блок управления отвечает слишком поздно.</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="353"/>
        <source>the answer began %1 ms after the request, later than %2 ms</source>
        <translation>ответ начался через %1 мс после запроса, позже чем через %2 мс</translation>
    </message>
    <message>
        <location filename="../../device/devicelink.cpp" line="675"/>
        <source>the unit did not send the rest of its answer within %1 s</source>
        <translation>блок управления не прислал остаток ответа за %1 с</translation>
    </message>
</context>
<context>
    <name>DeviceTransfers</name>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="231"/>
        <source>All data was successfully sent</source>
        <translation>Загрузка данных успешно завершена</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="93"/>
        <location filename="../../app/devicetransfers.cpp" line="113"/>
        <location filename="../../app/devicetransfers.cpp" line="258"/>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="117"/>
        <source>This unit keeps only one set of widths: it gets the widths of the half-hour shown.</source>
        <translation>Этот блок управления хранит только один набор ширин: он получит ширины показанного получаса.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="121"/>
        <source>Send the widths anyway?</source>
        <translation>Всё равно отправить ширины?</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="145"/>
        <source>Checking the program in the unit</source>
        <translation>Проверка программы в блоке управления</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="54"/>
        <location filename="../../app/devicetransfers.cpp" line="145"/>
        <source>Sending the program</source>
        <translation>Отправка программы</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="97"/>
        <source>Send the program with these widths at %1 µs?</source>
        <translation>Отправить программу, задав этим ширинам %1 мкс?</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="99"/>
        <source>Send as %1 µs</source>
        <translation>Отправить как %1 мкс</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="105"/>
        <source>Widths above %1 µs were sent as %1 µs.</source>
        <translation>Ширины больше %1 мкс отправлены как %1 мкс.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="189"/>
        <source>Program received from unit S/N %1: 2 half-hours</source>
        <translation>Программа получена из блока S/N %1: два получаса</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="190"/>
        <source>Program received from unit S/N %1: 1 half-hour</source>
        <translation>Программа получена из блока S/N %1: один получас</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="194"/>
        <source>Heaters kept from the open program</source>
        <translation>Нагреватели оставлены из открытой программы</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="237"/>
        <source>The unit keeps only the widths of the half-hour shown.</source>
        <translation>Блок управления хранит только ширины показанного получаса.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="264"/>
        <source>The device does not hold the program that was sent. Differences:
%1</source>
        <translation>В приборе не та программа, что была отправлена. Различия:
%1</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="267"/>
        <source>The program was sent, but it could not be checked in the device.</source>
        <translation>Программа отправлена, но проверить её в приборе не удалось.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="270"/>
        <source>The program was not sent.</source>
        <translation>Программа не отправлена.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="272"/>
        <source>The program in the editor is unchanged. Send it again?</source>
        <translation>Программа в редакторе не изменилась. Отправить её ещё раз?</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="273"/>
        <source>The program in the editor is unchanged. It can be sent again once the unit answers.</source>
        <translation>Программа в редакторе не изменилась. Её можно будет отправить снова, когда блок управления ответит.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="294"/>
        <source>The program was not received completely. The program in the editor is unchanged.</source>
        <translation>Программа получена не полностью. Программа в редакторе не изменилась.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="328"/>
        <source>Changed: the widths of the pairs in the half-hour shown are now the unit&apos;s (%1 of 40 pairs differ from before).</source>
        <translation>Изменено: ширины пар показанного получаса теперь такие, как в блоке управления (отличаются от прежних у %1 пар из 40).</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="330"/>
        <source>Changed: the widths of the pairs are now the unit&apos;s (%1 of 40 pairs differ from before).</source>
        <translation>Изменено: ширины пар теперь такие, как в блоке управления (отличаются от прежних у %1 пар из 40).</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="334"/>
        <source>Kept from the open program: its interval records (%1) and heaters (%2 on), which the unit does not hold.</source>
        <translation>Сохранено из открытой программы: её интервальные записи (%1) и нагреватели (включено: %2), которых в блоке управления нет.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="340"/>
        <source>Kept as well: the other half-hour, which the unit does not hold.</source>
        <translation>Сохранено также: другой получас, которого в блоке управления нет.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="341"/>
        <source>Undo brings back the program as it was.</source>
        <translation>Команда «Отменить» вернёт программу в прежнем виде.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="344"/>
        <source>Widths received from unit S/N %1.</source>
        <translation>Ширины получены из блока S/N %1.</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="351"/>
        <source>Widths received from unit S/N %1</source>
        <translation>Ширины получены из блока S/N %1</translation>
    </message>
    <message>
        <location filename="../../app/devicetransfers.cpp" line="298"/>
        <location filename="../../app/devicetransfers.cpp" line="343"/>
        <source>Recieve</source>
        <translation>Получить</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <location filename="../../app/dialog.ui" line="34"/>
        <source>Loading</source>
        <translation>Загрузка</translation>
    </message>
</context>
<context>
    <name>DocumentFile</name>
    <message>
        <location filename="../../app/documentfile.cpp" line="35"/>
        <source>Read differently: %1.</source>
        <translation>Прочитано иначе: %1.</translation>
    </message>
    <message>
        <location filename="../../app/documentfile.cpp" line="40"/>
        <source>This file is not a Mevolta program, or it is damaged.</source>
        <translation>Этот файл не является программой Mevolta или повреждён.</translation>
    </message>
    <message>
        <location filename="../../app/documentfile.cpp" line="41"/>
        <source>The file could not be read.</source>
        <translation>Не удалось прочитать файл.</translation>
    </message>
    <message>
        <location filename="../../app/documentfile.cpp" line="65"/>
        <source>The program was not saved.</source>
        <translation>Программа не сохранена.</translation>
    </message>
    <message>
        <location filename="../../app/documentfile.cpp" line="65"/>
        <source>Unable to save file</source>
        <translation>Ошибка сохранения файла</translation>
    </message>
    <message>
        <location filename="../../app/documentfile.cpp" line="92"/>
        <source>Program from unit S/N %1</source>
        <translation>Программа с прибора S/N %1</translation>
    </message>
    <message>
        <location filename="../../app/documentfile.cpp" line="38"/>
        <source>Unable to open file</source>
        <translation>Ошибка открытия файла</translation>
    </message>
</context>
<context>
    <name>EditCommands</name>
    <message>
        <location filename="../../app/editcommands.cpp" line="83"/>
        <source>Undo</source>
        <translation>Отменить</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="84"/>
        <source>Undo %1</source>
        <translation>Отменить: %1</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="85"/>
        <source>Redo</source>
        <translation>Повторить</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="86"/>
        <source>Redo %1</source>
        <translation>Повторить: %1</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="92"/>
        <source>Do you want to clear current halfhour data?</source>
        <translation>Вы хотите очистить данные текущего полчаса?</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="93"/>
        <source>Do you want to clear data?</source>
        <translation>Вы хотите очистить данные?</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="105"/>
        <source>Do you want to copy current halfhour to other?</source>
        <translation>Вы хотите скопировать текущие полчаса в другие?</translation>
    </message>
    <message>
        <location filename="../../app/editcommands.cpp" line="114"/>
        <source>The second half-hour will be removed. Turn halfhour mode off?</source>
        <translation>Вторые полчаса будут удалены. Выключить режим получасов?</translation>
    </message>
</context>
<context>
    <name>HalfhourButtons</name>
    <message>
        <location filename="../../app/halfhourbuttons.cpp" line="49"/>
        <source>First
Halfhour</source>
        <translation>Первые
Полчаса</translation>
    </message>
    <message>
        <location filename="../../app/halfhourbuttons.cpp" line="50"/>
        <source>Second
Halfhour</source>
        <translation>Вторые
Полчаса</translation>
    </message>
    <message>
        <location filename="../../app/halfhourbuttons.cpp" line="52"/>
        <source>First half-hour</source>
        <translation>Первые полчаса</translation>
    </message>
    <message>
        <location filename="../../app/halfhourbuttons.cpp" line="53"/>
        <source>Second half-hour</source>
        <translation>Вторые полчаса</translation>
    </message>
    <message>
        <location filename="../../app/halfhourbuttons.cpp" line="69"/>
        <source>Two half-hours; the first is shown</source>
        <translation>Два получаса; показаны первые</translation>
    </message>
    <message>
        <location filename="../../app/halfhourbuttons.cpp" line="70"/>
        <source>Two half-hours; the second is shown</source>
        <translation>Два получаса; показаны вторые</translation>
    </message>
</context>
<context>
    <name>ImpulseAdder</name>
    <message>
        <location filename="../../view/impulseadder.cpp" line="189"/>
        <source>Continue</source>
        <translation>Продолжить</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="188"/>
        <source>No</source>
        <translation>Нет</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="115"/>
        <source>Same on both sides</source>
        <translation>Одинаково с обеих сторон</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="116"/>
        <source>The widths go to the same muscle of the other body side as well</source>
        <translation>Ширина импульсов переходит и на ту же мышцу другой стороны тела</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="119"/>
        <source>All pairs of the muscle</source>
        <translation>Все пары мышцы</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="120"/>
        <source>A width set on one pair goes to every pair of the same muscle</source>
        <translation>Ширина, заданная одной паре, переходит на все пары той же мышцы</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="185"/>
        <source>Save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <location filename="../../view/impulseadder.cpp" line="187"/>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
</context>
<context>
    <name>IntervalAxis</name>
    <message>
        <location filename="../../intervals/intervalaxis.cpp" line="96"/>
        <source>Half-hour, 0 to 30 minutes</source>
        <translation>Полчаса, от 0 до 30 минут</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalaxis.cpp" line="98"/>
        <source>Intervals of the list: a click chooses one, its markers move its start and end</source>
        <translation>Интервалы списка: щелчок выбирает интервал, маркеры двигают его начало и конец</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalaxis.cpp" line="311"/>
        <source>min</source>
        <translation>мин</translation>
    </message>
</context>
<context>
    <name>IntervalDialog</name>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="83"/>
        <source>Add</source>
        <translation>Добавить</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="90"/>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="75"/>
        <source>Down</source>
        <translation>Низ</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="136"/>
        <source>End</source>
        <translation>Конец</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="26"/>
        <location filename="../../intervals/intervaldialog.cpp" line="67"/>
        <location filename="../../intervals/intervaldialog.cpp" line="161"/>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="196"/>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="189"/>
        <source>Show</source>
        <translation>Просмотр</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="110"/>
        <source>Start</source>
        <translation>Начало</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.ui" line="70"/>
        <source>Up</source>
        <translation>Верх</translation>
    </message>
    <message>
        <location filename="../../intervals/intervaldialog.cpp" line="192"/>
        <source>Pair %1: %2, %3 us</source>
        <translation>Пара %1: %2, %3 мкс</translation>
    </message>
</context>
<context>
    <name>IntervalSimulation</name>
    <message>
        <location filename="../../intervals/intervalsimulation.ui" line="14"/>
        <source>Interval Simulation</source>
        <translation>Симуляция</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalsimulation.ui" line="24"/>
        <source>Half-hour played</source>
        <translation>Проигрываемые полчаса</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalsimulation.ui" line="82"/>
        <source>OK</source>
        <translation>ОК</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalsimulation.ui" line="91"/>
        <source>Intervals of the body half</source>
        <translation>Интервалы половины тела</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalsimulation.cpp" line="252"/>
        <source>Pause</source>
        <translation>Пауза</translation>
    </message>
    <message>
        <location filename="../../intervals/intervalsimulation.cpp" line="252"/>
        <source>Play</source>
        <translation>Воспроизвести</translation>
    </message>
</context>
<context>
    <name>LanguageSwitch</name>
    <message>
        <location filename="../../app/languageswitch.cpp" line="152"/>
        <source>It is not an ordinary file but a device, a pipe or a socket, so nothing is written to it.</source>
        <translation>Это не обычный файл, а устройство, канал или сокет, поэтому в него ничего не записывается.</translation>
    </message>
</context>
<context>
    <name>LicenceText</name>
    <message>
        <location filename="../../app/licencetext.ui" line="14"/>
        <source>License agreement</source>
        <translation>Лицензионное соглашение</translation>
    </message>
    <message>
        <location filename="../../app/licencetext.ui" line="24"/>
        <source>License agreement text</source>
        <translation>Текст лицензионного соглашения</translation>
    </message>
    <message>
        <location filename="../../app/licencetext.ui" line="49"/>
        <source>Print the agreement</source>
        <translation>Печать соглашения</translation>
    </message>
    <message>
        <location filename="../../app/licencetext.ui" line="52"/>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <location filename="../../app/licencetext.cpp" line="25"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../app/licencetext.cpp" line="53"/>
        <source>Print Document</source>
        <translation>Печать документа</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <location filename="../../app/mainwindow.ui" line="341"/>
        <source>Device</source>
        <translation>Устройство</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="256"/>
        <source>Device isn&apos;t &lt;br&gt;
connected</source>
        <translation>Прибор не &lt;br&gt;
подключен</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="475"/>
        <source>Clear</source>
        <translation>Очистить</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="273"/>
        <location filename="../../app/mainwindow.ui" line="443"/>
        <source>Exit</source>
        <translation>Выйти</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="213"/>
        <source>Export</source>
        <translation>Экспорт</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="390"/>
        <source>Send the program to the suit&apos;s control unit</source>
        <translation>Отправить программу в блок управления костюма</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="398"/>
        <source>Load the program from the suit&apos;s control unit</source>
        <translation>Загрузить программу из блока управления костюма</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="406"/>
        <source>Open a program file (Ctrl+O)</source>
        <translation>Открыть файл программы (Ctrl+O)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="414"/>
        <source>Save the program to a file (Ctrl+S)</source>
        <translation>Сохранить программу в файл (Ctrl+S)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="422"/>
        <source>Print the program</source>
        <translation>Напечатать программу</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="430"/>
        <location filename="../../app/mainwindow.cpp" line="267"/>
        <source>Export PDF</source>
        <translation>Экспорт PDF</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="308"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="448"/>
        <source>See the picture or the program sheet before printing</source>
        <translation>Посмотреть рисунок или лист программы перед печатью</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="451"/>
        <source>Print preview...</source>
        <translation>Предварительный просмотр...</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="456"/>
        <source>Start a new, empty program</source>
        <translation>Начать новую, пустую программу</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="459"/>
        <source>New</source>
        <translation>Новая</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="464"/>
        <source>Save the program to another file (Ctrl+Shift+S)</source>
        <translation>Сохранить программу в другой файл (Ctrl+Shift+S)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="467"/>
        <source>Save As...</source>
        <translation>Сохранить как...</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="472"/>
        <source>Clear the program, or the half-hour shown in halfhour mode (Ctrl+N)</source>
        <translation>Очистить программу, а в режиме получасов — показанные полчаса (Ctrl+N)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="480"/>
        <source>Copy the half-hour shown to the other half-hour (Ctrl+C)</source>
        <translation>Скопировать показанные полчаса в другие (Ctrl+C)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="483"/>
        <source>Copy half-hour to the other</source>
        <translation>Скопировать полчаса в другие</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="488"/>
        <source>Copy the widths of the body part opened or marked, muscle by muscle (Ctrl+Shift+C)</source>
        <translation>Копировать ширину импульсов открытой или отмеченной части тела по мышцам (Ctrl+Shift+C)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="491"/>
        <source>Copy part settings</source>
        <translation>Копировать настройки части</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="496"/>
        <source>Give the copied widths to the body part opened or marked; on the other body side to the same muscles (Ctrl+Shift+V)</source>
        <translation>Передать скопированную ширину импульсов открытой или отмеченной части тела; на другой стороне тела — тем же мышцам (Ctrl+Shift+V)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="499"/>
        <source>Paste part settings</source>
        <translation>Вставить настройки части</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="504"/>
        <source>Two half-hours of their own, or one for the whole hour</source>
        <translation>Двое своих полчаса или одни на весь час</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="507"/>
        <source>Halfhour mode</source>
        <translation>Режим получасов</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="86"/>
        <source>Heat</source>
        <translation>Нагрев</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="74"/>
        <source>Show and switch the heaters</source>
        <translation>Показать и переключить нагреватели</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="102"/>
        <source>Limit pairs in time on the half-hour axis</source>
        <translation>Ограничить работу пар по времени на шкале получаса</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="111"/>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="204"/>
        <source>Export the program as PDF</source>
        <translation>Экспортировать программу в PDF</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="330"/>
        <source>Edit</source>
        <translation>Правка</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="358"/>
        <source>Language</source>
        <translation>Язык</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="367"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="380"/>
        <source>About Mevolta</source>
        <translation>О программе Mevolta</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="385"/>
        <source>License</source>
        <translation>Лицензия</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="440"/>
        <source>Close the program</source>
        <translation>Закрыть программу</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="32"/>
        <location filename="../../app/mainwindow.ui" line="409"/>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.cpp" line="256"/>
        <source>Open file</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="191"/>
        <location filename="../../app/mainwindow.ui" line="425"/>
        <source>Print</source>
        <translation>Печать</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="162"/>
        <location filename="../../app/mainwindow.ui" line="401"/>
        <source>Recieve</source>
        <translation>Получить</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="14"/>
        <source>Mevolta</source>
        <translation>Mevolta</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.cpp" line="257"/>
        <source>Mevolta (*.mio);;All Files (*)</source>
        <translation>Mevolta (*.mio);;All Files (*)</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="51"/>
        <location filename="../../app/mainwindow.ui" line="417"/>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.cpp" line="262"/>
        <source>Save file</source>
        <translation>Сохранить файл</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="143"/>
        <location filename="../../app/mainwindow.ui" line="393"/>
        <source>Send</source>
        <translation>Отправить</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="351"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../../app/languageswitch.cpp" line="34"/>
        <location filename="../../app/languageswitch.cpp" line="129"/>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <location filename="../../app/languageswitch.cpp" line="36"/>
        <location filename="../../app/languageswitch.cpp" line="130"/>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <location filename="../../app/languageswitch.cpp" line="167"/>
        <source>Unable to open file</source>
        <translation>Ошибка открытия файла</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="312"/>
        <source>Recent</source>
        <translation>Недавние</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.cpp" line="272"/>
        <source>Export program sheet</source>
        <translation>Экспорт листа программы</translation>
    </message>
    <message>
        <location filename="../../app/mainwindow.ui" line="435"/>
        <source>Export program sheet (PDF)...</source>
        <translation>Экспорт листа программы (PDF)...</translation>
    </message>
</context>
<context>
    <name>OddValues</name>
    <message>
        <location filename="../../model/oddvalues.cpp" line="81"/>
        <source>%1 records of widths below 25 µs read as off</source>
        <translation>записи с шириной меньше 25 мкс прочитаны как выключенные: %1</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="83"/>
        <source>1 record of %1 µs read as off</source>
        <translation>запись шириной %1 мкс прочитана как выключенная</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="85"/>
        <source>%1 records of %2 µs read as off</source>
        <translation>записи шириной %2 мкс прочитаны как выключенные: %1</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="90"/>
        <source>%1 pairs set to widths below 25 µs, which no pair gives, shown and sent as off</source>
        <translation>пары с шириной меньше 25 мкс, которой не бывает у пар, показаны и отправляются выключенными: %1</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="93"/>
        <source>1 pair set to %1 µs, which no pair gives, shown and sent as off</source>
        <translation>пара с шириной %1 мкс, которой не бывает у пар, показана и отправляется выключенной</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="96"/>
        <source>%1 pairs set to %2 µs, which no pair gives, shown and sent as off</source>
        <translation>пары с шириной %2 мкс, которой не бывает у пар, показаны и отправляются выключенными: %1</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="101"/>
        <source>1 record reaching beyond steps 0 to 20 used within them</source>
        <translation>запись, выходящая за шаги от 0 до 20, используется в их пределах</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="103"/>
        <source>%1 records reaching beyond steps 0 to 20 used within them</source>
        <translation>записи, выходящие за шаги от 0 до 20, используются в их пределах: %1</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="105"/>
        <source>1 width above %1 µs kept; the unit takes at most %1 µs</source>
        <translation>ширина больше %1 мкс сохранена; блок управления принимает не больше %1 мкс</translation>
    </message>
    <message>
        <location filename="../../model/oddvalues.cpp" line="107"/>
        <source>%1 widths above %2 µs kept; the unit takes at most %2 µs</source>
        <translation>ширины больше %2 мкс сохранены (%1); блок управления принимает не больше %2 мкс</translation>
    </message>
</context>
<context>
    <name>PartSettingsCommands</name>
    <message>
        <location filename="../../app/partsettingscommands.cpp" line="39"/>
        <source>Part settings copied</source>
        <translation>Настройки части скопированы</translation>
    </message>
    <message>
        <location filename="../../app/partsettingscommands.cpp" line="52"/>
        <source>Open a body part or mark it with Tab first</source>
        <translation>Сначала откройте часть тела или отметьте её клавишей Tab</translation>
    </message>
</context>
<context>
    <name>PortsMenu</name>
    <message>
        <location filename="../../app/portsmenu.cpp" line="76"/>
        <location filename="../../app/portsmenu.cpp" line="92"/>
        <location filename="../../app/portsmenu.cpp" line="101"/>
        <source>Ports</source>
        <translation>Порты</translation>
    </message>
    <message>
        <location filename="../../app/portsmenu.cpp" line="42"/>
        <source>Ports: &quot;</source>
        <translation>Порты: &quot;</translation>
    </message>
    <message>
        <location filename="../../app/portsmenu.cpp" line="168"/>
        <source>Cannot open port %1: %2</source>
        <translation>Не удаётся открыть порт %1: %2</translation>
    </message>
</context>
<context>
    <name>ProgramDocument</name>
    <message>
        <location filename="../../model/programdocument.cpp" line="180"/>
        <source>Not sent: the interval records (%1) and the other half-hour.</source>
        <translation>Не отправлены: интервальные записи (%1) и другие полчаса.</translation>
    </message>
    <message>
        <location filename="../../model/programdocument.cpp" line="182"/>
        <source>Not sent: the interval records (%1).</source>
        <translation>Не отправлены: интервальные записи (%1).</translation>
    </message>
    <message>
        <location filename="../../model/programdocument.cpp" line="184"/>
        <source>Not sent: the other half-hour.</source>
        <translation>Не отправлены: другие полчаса.</translation>
    </message>
    <message>
        <location filename="../../model/programdocument.cpp" line="192"/>
        <source>The heaters stay in the file only (%1 on): no unit is sent heater states.</source>
        <translation>Нагреватели остаются только в файле (включено: %1): состояния нагревателей не отправляются ни в один блок управления.</translation>
    </message>
    <message>
        <location filename="../../model/programdocument.cpp" line="227"/>
        <source>pair %1 (%2 µs)</source>
        <translation>пара %1 (%2 мкс)</translation>
    </message>
    <message>
        <location filename="../../model/programdocument.cpp" line="230"/>
        <source>%1 and %2 more</source>
        <translation>%1 и ещё %2</translation>
    </message>
    <message>
        <location filename="../../model/programdocument.cpp" line="231"/>
        <source>The program gives widths above %1 µs, which the unit cannot take: %2. They would be sent as %1 µs.</source>
        <translation>В программе есть ширины больше %1 мкс, которых блок управления не принимает: %2. Они будут отправлены как %1 мкс.</translation>
    </message>
</context>
<context>
    <name>ProgramFile</name>
    <message>
        <location filename="../../model/programfile.cpp" line="23"/>
        <source>The file ends before its last field.</source>
        <translation>Файл обрывается до последнего поля.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="28"/>
        <source>A record name in the file is damaged.</source>
        <translation>Имя записи в файле повреждено.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="61"/>
        <source>A record name in the file is %1 characters long; names have at most %2.</source>
        <translation>Имя записи в файле длиной %1 символов; имена бывают не длиннее %2.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="83"/>
        <source>A record count in the file is negative.</source>
        <translation>Число записей в файле отрицательное.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="87"/>
        <source>A record count runs past the end of the file.</source>
        <translation>Число записей в файле выходит за конец файла.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="91"/>
        <source>A record list in the file holds %1 records; a program has at most %2 in a list.</source>
        <translation>Список записей в файле содержит %1 записей; в программе их не больше %2 в списке.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="104"/>
        <source>A record names electrode pair %1; pairs are 0 to 39.</source>
        <translation>Запись указывает пару электродов %1; пары бывают от 0 до&#xa0;39.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="107"/>
        <source>A record names body part %1; parts are 0 to 17.</source>
        <translation>Запись указывает часть тела %1; части бывают от 0 до&#xa0;17.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="149"/>
        <source>It does not begin as a program file does.</source>
        <translation>Файл начинается не так, как файл программы.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="152"/>
        <source>A body part status in the file is %1; statuses are 0 to 4.</source>
        <translation>Состояние части тела в файле равно %1; состояния бывают от 0 до&#xa0;4.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="224"/>
        <source>The file is empty.</source>
        <translation>Файл пуст.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="229"/>
        <source>The file holds only zero bytes: it is damaged.</source>
        <translation>В файле одни нулевые байты: он повреждён.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="239"/>
        <source>The file holds unexpected data after the end of the program.</source>
        <translation>В файле после конца программы есть лишние данные.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="285"/>
        <source>The file ends inside an impulse code.</source>
        <translation>Файл обрывается посреди кода импульса.</translation>
    </message>
    <message>
        <location filename="../../model/programfile.cpp" line="290"/>
        <source>The impulse code at byte %1 is not two upper-case hexadecimal digits.</source>
        <translation>Код импульса в байте %1 — не две заглавные шестнадцатеричные цифры.</translation>
    </message>
</context>
<context>
    <name>ProgramModel</name>
    <message>
        <location filename="../../model/programmodel.cpp" line="104"/>
        <source>Change widths</source>
        <translation>Изменение ширины импульсов</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="193"/>
        <source>Paste part settings</source>
        <translation>Вставка настроек части</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="207"/>
        <source>Add intervals</source>
        <translation>Добавление интервалов</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="243"/>
        <source>Switch heater</source>
        <translation>Переключение нагревателя</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="254"/>
        <source>Change interval</source>
        <translation>Изменение интервала</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="270"/>
        <source>Delete interval</source>
        <translation>Удаление интервала</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="284"/>
        <source>Clear</source>
        <translation>Очистка</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="297"/>
        <source>Copy half-hour</source>
        <translation>Копирование получаса</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="316"/>
        <source>Halfhour mode</source>
        <translation>Режим получасов</translation>
    </message>
    <message>
        <location filename="../../model/programmodel.cpp" line="333"/>
        <location filename="../../model/programmodel.cpp" line="340"/>
        <source>Recieve</source>
        <translation>Получение</translation>
    </message>
</context>
<context>
    <name>ProgramPreview</name>
    <message>
        <location filename="../../print/programpreview.cpp" line="19"/>
        <source>Picture</source>
        <translation>Рисунок</translation>
    </message>
    <message>
        <location filename="../../print/programpreview.cpp" line="20"/>
        <source>Program sheet</source>
        <translation>Лист программы</translation>
    </message>
    <message>
        <location filename="../../print/programpreview.cpp" line="21"/>
        <source>What to preview</source>
        <translation>Что просмотреть</translation>
    </message>
</context>
<context>
    <name>ProgramPrinter</name>
    <message>
        <location filename="../../print/programprinter.cpp" line="43"/>
        <source>First half-hour</source>
        <translation>Первый получас</translation>
    </message>
    <message>
        <location filename="../../print/programprinter.cpp" line="44"/>
        <source>Second half-hour</source>
        <translation>Второй получас</translation>
    </message>
</context>
<context>
    <name>ProgramSheet</name>
    <message>
        <location filename="../../print/programsheet.cpp" line="333"/>
        <source>%1: pairs that are on</source>
        <translation>%1: включённые пары</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="419"/>
        <source>%1: steps of 1.5 min</source>
        <translation>%1: шаги по 1,5 мин</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="71"/>
        <source>Adductor longus</source>
        <translation>Длинная приводящая мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="75"/>
        <source>Biceps brachii</source>
        <translation>Двуглавая мышца плеча</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="68"/>
        <source>Biceps femoris, long head</source>
        <translation>Двуглавая мышца бедра, дл. головка</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="199"/>
        <source>Both half-hours (the same program)</source>
        <translation>Оба получаса (одна программа)</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="81"/>
        <source>Deltoid, anterior part</source>
        <translation>Дельтовидная мышца, передняя часть</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="72"/>
        <source>Erector spinae</source>
        <translation>Мышца, выпрямляющая позвоночник</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="76"/>
        <source>Extensor carpi ulnaris</source>
        <translation>Локтевой разгибатель запястья</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="200"/>
        <source>First half-hour</source>
        <translation>Первый получас</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="351"/>
        <source>From–to, min</source>
        <translation>С–по, мин</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="82"/>
        <source>Gluteus maximus</source>
        <translation>Большая ягодичная мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="70"/>
        <source>Gluteus medius</source>
        <translation>Средняя ягодичная мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="181"/>
        <source>Heater %1</source>
        <translation>Нагреватель %1</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="288"/>
        <source>Heaters on</source>
        <translation>Включённые нагреватели</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="80"/>
        <source>Latissimus dorsi</source>
        <translation>Широчайшая мышца спины</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="351"/>
        <source>Muscle</source>
        <translation>Мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="299"/>
        <source>No heater is on.</source>
        <translation>Ни один нагреватель не включён.</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="343"/>
        <source>No pair is on.</source>
        <translation>Ни одна пара не включена.</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="351"/>
        <source>No.</source>
        <translation>№</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="238"/>
        <source>One half-hour for both half-hours, 60 min</source>
        <translation>Один получас на оба получаса, 60 мин</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="509"/>
        <source>Page %1 of %2</source>
        <translation>Страница %1 из %2</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="430"/>
        <source>Pair / min</source>
        <translation>Пара / мин</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="77"/>
        <source>Palmaris longus</source>
        <translation>Длинная ладонная мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="236"/>
        <source>Program sheet, %1</source>
        <translation>Лист программы, %1</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="73"/>
        <source>Rectus abdominis</source>
        <translation>Прямая мышца живота</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="69"/>
        <source>Rectus femoris</source>
        <translation>Прямая мышца бедра</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="200"/>
        <source>Second half-hour</source>
        <translation>Второй получас</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="351"/>
        <source>Side</source>
        <translation>Сторона</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="79"/>
        <source>Sternocleidomastoid</source>
        <translation>Грудино-ключично-сосцевидная мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="67"/>
        <source>Tibialis anterior</source>
        <translation>Передняя большеберцовая мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="78"/>
        <source>Trapezius</source>
        <translation>Трапециевидная мышца</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="74"/>
        <source>Triceps brachii</source>
        <translation>Трёхглавая мышца плеча</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="66"/>
        <source>Triceps surae (calf)</source>
        <translation>Трёхглавая мышца голени (икра)</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="237"/>
        <source>Two half-hours, 60 min</source>
        <translation>Два получаса, 60 мин</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="205"/>
        <source>Unnamed program</source>
        <translation>Программа без имени</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="83"/>
        <source>Vastus lateralis</source>
        <translation>Латеральная широкая мышца бедра</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="351"/>
        <source>Width, µs</source>
        <translation>Ширина, мкс</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="173"/>
        <source>left</source>
        <translation>слева</translation>
    </message>
    <message>
        <location filename="../../print/programsheet.cpp" line="173"/>
        <source>right</source>
        <translation>справа</translation>
    </message>
</context>
<context>
    <name>ProgramStore</name>
    <message>
        <location filename="../../model/programstore.cpp" line="27"/>
        <source>It is not an ordinary file but a device, a pipe or a socket, so it is not read.</source>
        <translation>Это не обычный файл, а устройство, канал или сокет, поэтому он не читается.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="33"/>
        <source>The file is %1 bytes long; no program file is longer than %2 bytes.</source>
        <translation>Размер файла %1 байт; файл программы не бывает больше %2 байт.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="40"/>
        <source>The file is longer than %1 bytes; no program file is that long.</source>
        <translation>Файл больше %1 байт; файлы программ такими не бывают.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="52"/>
        <location filename="../../model/programstore.cpp" line="60"/>
        <location filename="../../model/programstore.cpp" line="66"/>
        <source>The file cannot be opened: %1</source>
        <translation>Файл не удаётся открыть: %1</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="81"/>
        <source>The file is longer than %1 bytes, more than it can hold.</source>
        <translation>Файл длиннее %1 байт, больше, чем он может содержать.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="86"/>
        <source>The file does not exist.</source>
        <translation>Файл не существует.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="88"/>
        <source>It is a folder, not a program file.</source>
        <translation>Это папка, а не файл программы.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="89"/>
        <source>It is a folder, not a file.</source>
        <translation>Это папка, а не файл.</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="106"/>
        <source>The file cannot be read: %1</source>
        <translation>Файл не удаётся прочитать: %1</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="134"/>
        <source>The file cannot be written: %1</source>
        <translation>Файл не удаётся записать: %1</translation>
    </message>
    <message>
        <location filename="../../model/programstore.cpp" line="145"/>
        <location filename="../../model/programstore.cpp" line="149"/>
        <source>The file cannot be written and was left as it was: %1</source>
        <translation>Файл не удаётся записать, он остался прежним: %1</translation>
    </message>
</context>
<context>
    <name>Prompts</name>
    <message>
        <location filename="../../app/prompts.cpp" line="13"/>
        <source>Save changes?</source>
        <translation>Сохранить изменения?</translation>
    </message>
    <message>
        <location filename="../../app/prompts.cpp" line="14"/>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../../app/prompts.cpp" line="15"/>
        <source>Discard</source>
        <translation>Не сохранять</translation>
    </message>
    <message>
        <location filename="../../app/prompts.cpp" line="16"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../app/prompts.cpp" line="30"/>
        <source>Yes</source>
        <translation>Да</translation>
    </message>
    <message>
        <location filename="../../app/prompts.cpp" line="31"/>
        <source>No</source>
        <translation>Нет</translation>
    </message>
</context>
<context>
    <name>RecentMenu</name>
    <message>
        <location filename="../../app/recentmenu.cpp" line="42"/>
        <source>No recent files</source>
        <translation>Нет недавних файлов</translation>
    </message>
    <message>
        <location filename="../../app/recentmenu.cpp" line="53"/>
        <source>Unable to open file</source>
        <translation>Ошибка открытия файла</translation>
    </message>
    <message>
        <location filename="../../app/recentmenu.cpp" line="54"/>
        <source>The file %1 no longer exists. It was removed from the recent files.</source>
        <translation>Файл %1 больше не существует. Он удалён из списка недавних файлов.</translation>
    </message>
</context>
<context>
    <name>RecieveDialog</name>
    <message>
        <location filename="../../app/recievedialog.ui" line="26"/>
        <source>Recieving data</source>
        <translation>Передача информации</translation>
    </message>
    <message>
        <location filename="../../app/recievedialog.ui" line="47"/>
        <source>Recieving data from device. Please, wait...</source>
        <translation>Идёт передача информации с прибора. Пожалуйста, подождите...</translation>
    </message>
    <message>
        <location filename="../../app/recievedialog.ui" line="57"/>
        <source>Steps received</source>
        <translation>Полученные шаги</translation>
    </message>
    <message>
        <location filename="../../app/recievedialog.cpp" line="34"/>
        <location filename="../../app/recievedialog.cpp" line="74"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../app/recievedialog.cpp" line="48"/>
        <source>Attempt %1 of %2</source>
        <translation>Попытка %1 из %2</translation>
    </message>
</context>
<context>
    <name>TimeAxis</name>
    <message>
        <location filename="../../intervals/timeaxis.cpp" line="78"/>
        <source>Half-hour, steps 0 to 20</source>
        <translation>Полчаса, шаги от 0 до 20</translation>
    </message>
    <message>
        <location filename="../../intervals/timeaxis.cpp" line="79"/>
        <source>Start of the interval</source>
        <translation>Начало интервала</translation>
    </message>
    <message>
        <location filename="../../intervals/timeaxis.cpp" line="80"/>
        <source>End of the interval</source>
        <translation>Конец интервала</translation>
    </message>
    <message>
        <location filename="../../intervals/timeaxis.cpp" line="82"/>
        <location filename="../../intervals/timeaxis.cpp" line="310"/>
        <source>Time played</source>
        <translation>Проиграно</translation>
    </message>
    <message>
        <location filename="../../intervals/timeaxis.cpp" line="83"/>
        <location filename="../../intervals/timeaxis.cpp" line="248"/>
        <source>Interval</source>
        <translation>Интервал</translation>
    </message>
</context>
</TS>
