<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU">
<context>
    <name>cubrix::TDBNavigator</name>
    <message>
        <location filename="../../content/UnitContentEdit.cpp" line="40"/>
        <source>Insert</source>
        <translation>Вставить</translation>
    </message>
    <message>
        <location filename="../../content/UnitContentEdit.cpp" line="41"/>
        <source>Delete</source>
        <translation>Удалить</translation>
    </message>
    <message>
        <location filename="../../content/UnitContentEdit.cpp" line="42"/>
        <source>Post</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../../content/UnitContentEdit.cpp" line="43"/>
        <source>Refresh</source>
        <translation>Обновить</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormAbout</name>
    <message>
        <location filename="../UnitAbout.cpp" line="88"/>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="92"/>
        <source>FreeWare program</source>
        <translation>Бесплатная программа</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="96"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="89"/>
        <source>Chess in a 9x9x9 cube</source>
        <translation>Шахматы в кубе 9x9x9</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="90"/>
        <source>Made by the Cubrix team</source>
        <translation>Создано командой Кубрикс</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="91"/>
        <source>Icons: Silk by Mark James</source>
        <translation>Значки: Silk, автор Mark James</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="93"/>
        <source>Admin: </source>
        <translation>Администратор: </translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="94"/>
        <source>Cubrix community page</source>
        <translation>Страница сообщества Кубрикс</translation>
    </message>
    <message>
        <location filename="../UnitAbout.cpp" line="95"/>
        <source>Cubrix web site</source>
        <translation>Сайт игры Кубрикс</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormCubrix</name>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="263"/>
        <source>Games</source>
        <translation>Игры</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="263"/>
        <source>List of games</source>
        <translation>Список игр</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="264"/>
        <source>Login</source>
        <translation>Вход</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="264"/>
        <source>Program mode</source>
        <translation>Режим программы</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="265"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="265"/>
        <source>Program settings</source>
        <translation>Настройки программы</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="266"/>
        <source>Exit</source>
        <translation>Выход</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="266"/>
        <source>Exit the program</source>
        <translation>Выйти из программы</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="267"/>
        <source>Info</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="267"/>
        <source>User information</source>
        <translation>Информация о пользователе</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="268"/>
        <source>Rating</source>
        <translation>Рейтинг</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="268"/>
        <source>Players rating</source>
        <translation>Рейтинг игроков</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="269"/>
        <source>Message</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="269"/>
        <source>Game messages</source>
        <translation>Сообщения игры</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="270"/>
        <source>Moves</source>
        <translation>Ходы</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="271"/>
        <source>Save</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="271"/>
        <source>Save game to local</source>
        <translation>Сохранить игру локально</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="272"/>
        <source>Resing</source>
        <translation>Сдаться</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="273"/>
        <source>Draw</source>
        <translation>Ничья</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="273"/>
        <source>Offer a draw</source>
        <translation>Предложить ничью</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="274"/>
        <location filename="../UnitCubrixLayout.cpp" line="295"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="274"/>
        <source>Help file</source>
        <translation>Файл справки</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="275"/>
        <source>Tooltip</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="276"/>
        <source>About</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="276"/>
        <source>Program information</source>
        <translation>О программе</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="277"/>
        <source>New</source>
        <translation>Новая</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="277"/>
        <source>New game</source>
        <translation>Новая игра</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="292"/>
        <source>File</source>
        <translation>Файл</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="293"/>
        <source>Server</source>
        <translation>Сервер</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="294"/>
        <source>Game</source>
        <translation>Игра</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="296"/>
        <source>Demo</source>
        <translation>Демо</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="297"/>
        <source>Game demonstration</source>
        <translation>Демонстрация игры</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="298"/>
        <source>Registry</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="299"/>
        <source>Player registration</source>
        <translation>Регистрация игрока</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="300"/>
        <source>Mode:</source>
        <translation>Режим:</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="301"/>
        <source>Gamerlink</source>
        <translation>Gamerlink</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="302"/>
        <source>Selflink</source>
        <translation>Selflink</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="303"/>
        <source>Email:</source>
        <translation>Эл. почта:</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="304"/>
        <source>Password:</source>
        <translation>Пароль:</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="305"/>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="306"/>
        <source>Admin: </source>
        <translation>Администратор: </translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="307"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="308"/>
        <source>Login (Enter)</source>
        <translation>Войти (Enter)</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="309"/>
        <source>Themes</source>
        <translation>Темы</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="310"/>
        <source>Pieces</source>
        <translation>Фигуры</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="311"/>
        <source>Hints</source>
        <translation>Подсказки</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="284"/>
        <source>Zoom in</source>
        <translation>Увеличить</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="285"/>
        <source>Zoom out</source>
        <translation>Уменьшить</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="286"/>
        <source>Actual size</source>
        <translation>Обычный размер</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="287"/>
        <source>Export game...</source>
        <translation>Выгрузить игру...</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="288"/>
        <source>Write the game to a text file</source>
        <translation>Записать игру в текстовый файл</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="289"/>
        <source>Import game...</source>
        <translation>Загрузить игру...</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="290"/>
        <source>Read a game from a text file into Selflink</source>
        <translation>Прочитать игру из текстового файла в Selflink</translation>
    </message>
    <message>
        <location filename="../UnitCubrixLayout.cpp" line="291"/>
        <source>View</source>
        <translation>Вид</translation>
    </message>
    <message>
        <location filename="../UnitCubrixBackground.cpp" line="133"/>
        <source>Move not sent yet — retrying</source>
        <translation>Ход еще не отправлен — повторяем</translation>
    </message>
    <message>
        <location filename="../UnitCubrixBackground.cpp" line="134"/>
        <source>Connection lost — retrying…</source>
        <translation>Связь потеряна — повторяем…</translation>
    </message>
    <message>
        <location filename="../UnitCubrixBackground.cpp" line="149"/>
        <source>Open</source>
        <translation>Открыть</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormGames</name>
    <message>
        <location filename="../../server/UnitGames.cpp" line="166"/>
        <source>Games</source>
        <translation>Игры</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="167"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="168"/>
        <source>Close this window</source>
        <translation>Закрыть это окно</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="169"/>
        <source>Create</source>
        <translation>Создать</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="170"/>
        <source>Create game</source>
        <translation>Создать игру</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="171"/>
        <source>Join</source>
        <translation>Присоединиться</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="172"/>
        <source>Join the game</source>
        <translation>Присоединиться к игре</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="173"/>
        <source>Start</source>
        <translation>Начать</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="174"/>
        <source>Start/Continue game (double-click to list)</source>
        <translation>Начать или продолжить игру (двойной щелчок по списку)</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="175"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="176"/>
        <source>Game list update</source>
        <translation>Обновить список игр</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="177"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="178"/>
        <source>Help file</source>
        <translation>Файл справки</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="180"/>
        <source>View:</source>
        <translation>Вид:</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="181"/>
        <source>My participation</source>
        <translation>С моим участием</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="182"/>
        <source>Own games</source>
        <translation>Мои игры</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="183"/>
        <source>Suggestions to play</source>
        <translation>Предложения сыграть</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="184"/>
        <source>Completed</source>
        <translation>Завершённые</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="185"/>
        <source>Title</source>
        <translation>Название</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="185"/>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="185"/>
        <source>Status</source>
        <translation>Статус</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="185"/>
        <source>Parameter</source>
        <translation>Параметры</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="185"/>
        <source>White</source>
        <translation>Белые</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="186"/>
        <source>Black</source>
        <translation>Черные</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="186"/>
        <source>Yellow</source>
        <translation>Желтые</translation>
    </message>
    <message>
        <location filename="../../server/UnitGames.cpp" line="186"/>
        <source>Brown</source>
        <translation>Коричневые</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormHints</name>
    <message>
        <location filename="../../content/UnitHints.cpp" line="119"/>
        <source>Hints</source>
        <translation>Подсказки</translation>
    </message>
    <message>
        <location filename="../../content/UnitHints.cpp" line="120"/>
        <location filename="../../content/UnitHints.cpp" line="121"/>
        <source>Check</source>
        <translation>Проверка</translation>
    </message>
    <message>
        <location filename="../../content/UnitHints.cpp" line="122"/>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <location filename="../../content/UnitHints.cpp" line="123"/>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <location filename="../../content/UnitHints.cpp" line="124"/>
        <source>Themes</source>
        <translation>Темы</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormInfo</name>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="63"/>
        <source>Info</source>
        <translation>Инфо</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="64"/>
        <source>Login:</source>
        <translation>Логин:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="64"/>
        <source>Country:</source>
        <translation>Страна:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="64"/>
        <source>Registered:</source>
        <translation>Зарегистрирован:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="64"/>
        <source>Email:</source>
        <translation>Эл. почта:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="65"/>
        <source>Win:</source>
        <translation>Побед:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="65"/>
        <source>Draw:</source>
        <translation>Ничьих:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="65"/>
        <source>Loss:</source>
        <translation>Поражений:</translation>
    </message>
    <message>
        <location filename="../../server/UnitInfo.cpp" line="67"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormLast</name>
    <message>
        <location filename="../../history/UnitLast.cpp" line="32"/>
        <source>Attention!</source>
        <translation>Внимание!</translation>
    </message>
    <message>
        <location filename="../../history/UnitLast.cpp" line="33"/>
        <source>The current move is not the last one.</source>
        <translation>Текущий ход не последний.</translation>
    </message>
    <message>
        <location filename="../../history/UnitLast.cpp" line="34"/>
        <source>Cancel</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <location filename="../../history/UnitLast.cpp" line="35"/>
        <source>Delete subsequent moves</source>
        <translation>Удалить последующие ходы</translation>
    </message>
    <message>
        <location filename="../../history/UnitLast.cpp" line="36"/>
        <source>Go to the last move</source>
        <translation>Перейти к последнему ходу</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormLocal</name>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="73"/>
        <source>Moves</source>
        <translation>Ходы</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="74"/>
        <source>Move</source>
        <translation>Ход</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="75"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="76"/>
        <source>Close window</source>
        <translation>Закрыть окно</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="77"/>
        <source>Prior</source>
        <translation>Предыдущий</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="78"/>
        <source>Prior move</source>
        <translation>Предыдущий ход</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="79"/>
        <source>Next</source>
        <translation>Следующий</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="80"/>
        <source>Next move</source>
        <translation>Следующий ход</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="81"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../../history/UnitLocal.cpp" line="82"/>
        <source>Help file</source>
        <translation>Файл справки</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormMessage</name>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="70"/>
        <source>Message</source>
        <translation>Сообщения</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="71"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="72"/>
        <source>Close this window</source>
        <translation>Закрыть это окно</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="73"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="74"/>
        <source>Update the data</source>
        <translation>Обновить данные</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="75"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="76"/>
        <source>Help file</source>
        <translation>Файл справки</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="77"/>
        <source>Date</source>
        <translation>Дата</translation>
    </message>
    <message>
        <location filename="../../server/UnitMessage.cpp" line="77"/>
        <source>Title</source>
        <translation>Название</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormMoves</name>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="46"/>
        <source>Moves</source>
        <translation>Ходы</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="47"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="48"/>
        <source>Close window</source>
        <translation>Закрыть окно</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="49"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="50"/>
        <source>Help file</source>
        <translation>Файл справки</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="52"/>
        <source>White</source>
        <translation>Белые</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="52"/>
        <source>Black</source>
        <translation>Черные</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="52"/>
        <source>Yellow</source>
        <translation>Желтые</translation>
    </message>
    <message>
        <location filename="../../history/UnitMoves.cpp" line="52"/>
        <source>Brown</source>
        <translation>Коричневые</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormNew</name>
    <message>
        <location filename="../../server/UnitNew.cpp" line="81"/>
        <source>New</source>
        <translation>Новая</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="82"/>
        <source>Players:</source>
        <translation>Игроки:</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="83"/>
        <source>White</source>
        <translation>Белые</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="84"/>
        <source>Black</source>
        <translation>Черные</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="85"/>
        <source>Yellow</source>
        <translation>Желтые</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="86"/>
        <source>Brown</source>
        <translation>Коричневые</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="87"/>
        <source>Show the remaining moves of opponents Vexors</source>
        <translation>Показывать оставшиеся ходы вексоров соперников</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="88"/>
        <source>Move to frozen cells</source>
        <translation>Ходы на замороженные клетки</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="89"/>
        <source>Light against Dark</source>
        <translation>Светлые против темных</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="90"/>
        <source>Vexor&apos;s moves:</source>
        <translation>Ходы вексоров:</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="91"/>
        <source>Title:</source>
        <translation>Название:</translation>
    </message>
    <message>
        <location filename="../../server/UnitNew.cpp" line="92"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormPieces</name>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="74"/>
        <source>Pieces</source>
        <translation>Фигуры</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="75"/>
        <source>Vexor</source>
        <translation>Вексор</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="75"/>
        <source>King</source>
        <translation>Король</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="75"/>
        <source>Queen</source>
        <translation>Ферзь</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="75"/>
        <source>Rook</source>
        <translation>Ладья</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="76"/>
        <source>Bishop</source>
        <translation>Слон</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="76"/>
        <source>Knight</source>
        <translation>Конь</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="76"/>
        <source>Pawn</source>
        <translation>Пешка</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="78"/>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="79"/>
        <source>English</source>
        <translation>Английский</translation>
    </message>
    <message>
        <location filename="../../content/UnitPieces.cpp" line="80"/>
        <source>Themes</source>
        <translation>Темы</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormRating</name>
    <message>
        <location filename="../../server/UnitRating.cpp" line="57"/>
        <source>Rating</source>
        <translation>Рейтинг</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="58"/>
        <source>Close</source>
        <translation>Закрыть</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="59"/>
        <source>Close this window</source>
        <translation>Закрыть это окно</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="60"/>
        <source>Update</source>
        <translation>Обновить</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="61"/>
        <source>Update the data</source>
        <translation>Обновить данные</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="62"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="63"/>
        <source>Help file</source>
        <translation>Файл справки</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="64"/>
        <source>Gamer</source>
        <translation>Игрок</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="64"/>
        <source>Rate</source>
        <translation>Место</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="64"/>
        <source>Win</source>
        <translation>Победы</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="64"/>
        <source>Draw</source>
        <translation>Ничьи</translation>
    </message>
    <message>
        <location filename="../../server/UnitRating.cpp" line="64"/>
        <source>Loss</source>
        <translation>Поражения</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormRegistry</name>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="105"/>
        <source>Registry</source>
        <translation>Регистрация</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="106"/>
        <source>Login:*</source>
        <translation>Логин:*</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="107"/>
        <source>Country:</source>
        <translation>Страна:</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="108"/>
        <source>Email:*</source>
        <translation>Эл. почта:*</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="109"/>
        <source>Password:*</source>
        <translation>Пароль:*</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="110"/>
        <source>Show password</source>
        <translation>Показать пароль</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="111"/>
        <source>*- 5 characters minimum</source>
        <translation>*- не менее 5 символов</translation>
    </message>
    <message>
        <location filename="../../server/UnitRegistry.cpp" line="112"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormSettings</name>
    <message>
        <location filename="../UnitSettings.cpp" line="80"/>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="81"/>
        <source>Select piece</source>
        <translation>Выбранная фигура</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="82"/>
        <source>Piece moved</source>
        <translation>Возможный ход</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="83"/>
        <source>Board background</source>
        <translation>Фон доски</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="84"/>
        <source>Color of the current piece</source>
        <translation>Цвет текущей фигуры</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="85"/>
        <source>Color of possible moves</source>
        <translation>Цвет возможных ходов</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="86"/>
        <source>Board color</source>
        <translation>Цвет доски</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="87"/>
        <source>Show move</source>
        <translation>Показывать ходы</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="88"/>
        <source>Show possible moves</source>
        <translation>Показывать возможные ходы</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="89"/>
        <source>Show preview</source>
        <translation>Показывать ходы соперников</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="90"/>
        <source>Show possible moves of opponents</source>
        <translation>Показывать возможные ходы соперников</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="91"/>
        <source>Show freeze cell</source>
        <translation>Показывать замороженные клетки</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="92"/>
        <source>Show mark</source>
        <translation>Показывать координаты</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="93"/>
        <source>Show hint</source>
        <translation>Показывать подсказки</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="94"/>
        <source>Show tips</source>
        <translation>Показывать советы</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="95"/>
        <source>Save password</source>
        <translation>Сохранять пароль</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="96"/>
        <source>Save password in to settings</source>
        <translation>Сохранять пароль в настройках</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="97"/>
        <source>Sound</source>
        <translation>Звук</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="98"/>
        <source>Enable sounds</source>
        <translation>Включить звуки</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="99"/>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="100"/>
        <source>English language</source>
        <translation>Английский язык</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="103"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="101"/>
        <source>Show last move</source>
        <translation>Показывать последний ход</translation>
    </message>
    <message>
        <location filename="../UnitSettings.cpp" line="102"/>
        <source>Mark the two cells of the last move</source>
        <translation>Отмечать два поля последнего хода</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormThemes</name>
    <message>
        <location filename="../../content/UnitThemes.cpp" line="50"/>
        <source>Themes</source>
        <translation>Темы</translation>
    </message>
    <message>
        <location filename="../../content/UnitThemes.cpp" line="51"/>
        <source>When deleting a theme, piece and hint are also deleted!</source>
        <translation>При удалении темы удаляются и её фигуры, и подсказки!</translation>
    </message>
    <message>
        <location filename="../../content/UnitThemes.cpp" line="53"/>
        <source>Russian</source>
        <translation>Русский</translation>
    </message>
    <message>
        <location filename="../../content/UnitThemes.cpp" line="54"/>
        <source>English</source>
        <translation>Английский</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormTooltip</name>
    <message>
        <location filename="../UnitTooltip.cpp" line="45"/>
        <source>Tolltip</source>
        <translation>Подсказка</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="47"/>
        <source>This Game is being in 9x9x9 space. You have to touch It in pseudo reality of 3D.</source>
        <translation>Эта игра идет в пространстве 9x9x9. Ее нужно почувствовать в псевдореальности 3D.</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="49"/>
        <source>- the moves of the pieces are possible both in vertically and horizontally directions of the cubic game space;</source>
        <translation>- фигуры ходят как по вертикали, так и по горизонтали кубического игрового пространства;</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="52"/>
        <source>- Vexors freeze opponents&apos; pieces and able to move into their zones only;</source>
        <translation>- вексоры замораживают фигуры соперников и могут ходить только в своих зонах;</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="53"/>
        <source>- the number of Vexor’s moves may be from 5 to 9;</source>
        <translation>- число ходов вексоров может быть от 5 до 9;</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="54"/>
        <source>- the piece that captured the Vexor leaves the game;</source>
        <translation>- фигура, взявшая вексора, покидает игру;</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="55"/>
        <source>- the game can be played in two by two mode.</source>
        <translation>- в игру можно играть в режиме двое на двое.</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="56"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../UnitTooltip.cpp" line="57"/>
        <source>Help</source>
        <translation>Справка</translation>
    </message>
</context>
<context>
    <name>cubrix::TFormTransform</name>
    <message>
        <location filename="../../history/UnitTransform.cpp" line="40"/>
        <source>Transform</source>
        <translation>Превращение</translation>
    </message>
    <message>
        <location filename="../../history/UnitTransform.cpp" line="41"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>cubrix::TSidePlayers</name>
    <message>
        <location filename="../../server/UnitSidePlayers.cpp" line="26"/>
        <source>Played by:</source>
        <translation>Кто играет:</translation>
    </message>
    <message>
        <location filename="../../server/UnitSidePlayers.cpp" line="28"/>
        <source>Person</source>
        <translation>Человек</translation>
    </message>
    <message>
        <location filename="../../server/UnitSidePlayers.cpp" line="30"/>
        <source>Computer, level %1</source>
        <translation>Компьютер, уровень %1</translation>
    </message>
</context>
</TS>
