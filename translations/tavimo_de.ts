<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>App</name>
    <message>
        <source>An unknown exception error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>CountNotifier</name>
    <message>
        <source>Time is up</source>
        <translation>Die Zeit ist um</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Erneut starten</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n Minute</numerusform>
            <numerusform>%n Minuten</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n Sekunde</numerusform>
            <numerusform>%n Sekunden</numerusform>
        </translation>
    </message>
    <message>
        <source>%1, %2</source>
        <extracomment>The length of a count: &quot;1 minute, 0 seconds&quot;.</extracomment>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>DesktopEntry</name>
    <message>
        <source>Countdown Timer</source>
        <translation>Countdown-Timer</translation>
    </message>
    <message>
        <source>Count down minutes and seconds with a ticker, a warning and a buzzer</source>
        <translation>Minuten und Sekunden herunterzählen, mit Ticken, Warnton und Summer</translation>
    </message>
    <message>
        <source>timer;countdown;clock;alarm;buzzer;kitchen;presentation;</source>
        <extracomment>Words to find the program by in a launcher: each ends with a semicolon and none may hold one; the English words may stay as well.</extracomment>
        <translation>Timer;Countdown;Uhr;Wecker;Alarm;Summer;Küche;Eieruhr;Präsentation;</translation>
    </message>
    <message>
        <source>Start 1 Minute</source>
        <extracomment>A quick start in the launcher&apos;s menu: starts a count of this length at once.</extracomment>
        <translation>1 Minute starten</translation>
    </message>
    <message>
        <source>Start 5 Minutes</source>
        <translation>5 Minuten starten</translation>
    </message>
    <message>
        <source>Start 25 Minutes</source>
        <translation>25 Minuten starten</translation>
    </message>
</context>
<context>
    <name>MenuBar1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>Fenster &amp;schließen</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>Alles a&amp;uswählen</translation>
    </message>
    <message>
        <source>Pr&amp;eferences…</source>
        <translation>Ei&amp;nstellungen …</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About Tavimo...</source>
        <translation>Ü&amp;ber Tavimo …</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Minimieren</translation>
    </message>
    <message>
        <source>&amp;Visit Orvane Web Site...</source>
        <translation>Orvane-&amp;Website besuchen …</translation>
    </message>
    <message>
        <source>Check for &amp;Updates...</source>
        <translation>Nach &amp;Aktualisierungen suchen …</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Count down minutes and seconds with sounds</source>
        <extracomment>The one-line summary in software centres.</extracomment>
        <translation>Minuten und Sekunden mit Tönen herunterzählen</translation>
    </message>
    <message>
        <source>Tavimo is a small countdown timer. Set a length in minutes and seconds, start the count and watch the seconds left while a coloured wedge grows clockwise over a clock face until it closes at zero.</source>
        <translation>Tavimo ist ein kleiner Countdown-Timer. Stellen Sie eine Dauer in Minuten und Sekunden ein, starten Sie den Countdown und sehen Sie die verbleibenden Sekunden, während ein farbiger Keil im Uhrzeigersinn über ein Zifferblatt wächst, bis er sich bei null schließt.</translation>
    </message>
    <message>
        <source>Features:</source>
        <translation>Funktionen:</translation>
    </message>
    <message>
        <source>a ticking sound at every second, a warning ten seconds before the end and a buzzer at the end</source>
        <translation>ein Ticken in jeder Sekunde, ein Warnton zehn Sekunden vor dem Ende und ein Summer am Ende</translation>
    </message>
    <message>
        <source>31 built-in sounds to choose from, each previewed when chosen</source>
        <translation>31 eingebaute Töne zur Wahl, jeder wird beim Auswählen vorgespielt</translation>
    </message>
    <message>
        <source>pause, resume and reset at any time</source>
        <translation>jederzeit anhalten, fortsetzen und zurücksetzen</translation>
    </message>
    <message>
        <source>quick starts of 1, 5 and 25 minutes in the menu of the program&apos;s launcher</source>
        <translation>Schnellstarts für 1, 5 und 25 Minuten im Menü des Programmstarters</translation>
    </message>
    <message>
        <source>start a count from the command line with --minutes, --seconds and --start</source>
        <translation>einen Countdown von der Befehlszeile aus mit --minutes, --seconds und --start starten</translation>
    </message>
    <message>
        <source>A count running</source>
        <extracomment>The caption of a screenshot.</extracomment>
        <translation>Ein laufender Countdown</translation>
    </message>
    <message>
        <source>Choosing the length and the three sounds</source>
        <extracomment>The caption of a screenshot of the Preferences window.</extracomment>
        <translation>Die Dauer und die drei Töne wählen</translation>
    </message>
    <message>
        <source>The About window</source>
        <extracomment>The caption of a screenshot of the About window.</extracomment>
        <translation>Das Fenster „Über Tavimo“</translation>
    </message>
    <message>
        <source>timer</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>Timer</translation>
    </message>
    <message>
        <source>countdown</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>Countdown</translation>
    </message>
    <message>
        <source>clock</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>Uhr</translation>
    </message>
    <message>
        <source>First release for Linux desktops: menu entry, icon, command line and a Debian package.</source>
        <extracomment>The notes of the first release.</extracomment>
        <translation>Erste Version für Linux-Desktops: Menüeintrag, Symbol, Befehlszeile und ein Debian-Paket.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotesView</name>
    <message>
        <source>The release notes could not be verified.</source>
        <comment>kNotesNotVerified</comment>
        <translation>Die Versionshinweise konnten nicht geprüft werden.</translation>
    </message>
</context>
<context>
    <name>SoundCatalogue</name>
    <message>
        <source>Clock Tick</source>
        <translation>Uhrticken</translation>
    </message>
    <message>
        <source>Clock Tick Fast</source>
        <translation>Schnelles Uhrticken</translation>
    </message>
    <message>
        <source>Heart Beat</source>
        <translation>Herzschlag</translation>
    </message>
    <message>
        <source>Heart Monitor Beep</source>
        <translation>Herzmonitor-Piepton</translation>
    </message>
    <message>
        <source>Hurry Up</source>
        <translation>Beeilung!</translation>
    </message>
    <message>
        <source>Aooga Horn</source>
        <translation>Aooga-Hupe</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Summer</translation>
    </message>
    <message>
        <source>Crowd Doh</source>
        <translation>Enttäuschte Menge</translation>
    </message>
    <message>
        <source>Dog Bark</source>
        <translation>Hundebellen</translation>
    </message>
    <message>
        <source>Explode</source>
        <translation>Detonation</translation>
    </message>
    <message>
        <source>Explosion</source>
        <translation>Explosion</translation>
    </message>
    <message>
        <source>Fanfare</source>
        <translation>Fanfare</translation>
    </message>
    <message>
        <source>Fart</source>
        <translation>Furz</translation>
    </message>
    <message>
        <source>Firetruck Siren</source>
        <translation>Feuerwehrsirene</translation>
    </message>
    <message>
        <source>Foghorn</source>
        <translation>Nebelhorn</translation>
    </message>
    <message>
        <source>Hit Hard</source>
        <translation>Harter Schlag</translation>
    </message>
    <message>
        <source>M16</source>
        <translation>M16</translation>
    </message>
    <message>
        <source>Machine Gun</source>
        <translation>Maschinengewehr</translation>
    </message>
    <message>
        <source>Missile</source>
        <translation>Rakete</translation>
    </message>
    <message>
        <source>Phone Ring</source>
        <translation>Telefonklingeln</translation>
    </message>
    <message>
        <source>Phones Ring</source>
        <translation>Viele Telefone</translation>
    </message>
    <message>
        <source>School Bell</source>
        <translation>Schulglocke</translation>
    </message>
    <message>
        <source>Scream Shut Up</source>
        <translation>Schrei „Ruhe!“</translation>
    </message>
    <message>
        <source>Scream</source>
        <translation>Schrei</translation>
    </message>
    <message>
        <source>Shotgun reload</source>
        <translation>Flinte nachladen</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <translation>Schrotflinte</translation>
    </message>
    <message>
        <source>Thunder</source>
        <translation>Donner</translation>
    </message>
    <message>
        <source>Truck Horn</source>
        <translation>Lkw-Hupe</translation>
    </message>
    <message>
        <source>Tugboat Horn</source>
        <translation>Schlepperhorn</translation>
    </message>
    <message>
        <source>VW Horn</source>
        <translation>VW-Hupe</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnton</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Release notes</source>
        <translation>Versionshinweise</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Download-Fortschritt</translation>
    </message>
    <message>
        <source>Update found</source>
        <comment>kUpdateWindowTitle</comment>
        <translation>Aktualisierung gefunden</translation>
    </message>
    <message>
        <source>An Update was found: %</source>
        <comment>kNewUpdateFound</comment>
        <translation>Eine Aktualisierung ist verfügbar: %</translation>
    </message>
    <message>
        <source>Install</source>
        <comment>kInstall</comment>
        <translation>Installieren</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>kCancel</comment>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <comment>kDownloadingDots</comment>
        <translation>Laden …</translation>
    </message>
    <message>
        <source>Download failed with a network error: %</source>
        <comment>kNetworkError</comment>
        <translation>Der Download ist an einem Netzwerkfehler gescheitert: %</translation>
    </message>
    <message>
        <source>Failed to download file. We got less bytes than we should.</source>
        <comment>kFailedToDownloadFile</comment>
        <translation>Die Datei konnte nicht heruntergeladen werden. Es kamen weniger Bytes an als erwartet.</translation>
    </message>
    <message>
        <source>Failed to download file. The file does not match the checksum.</source>
        <comment>kFailedToDownloadFile2</comment>
        <translation>Die Datei konnte nicht heruntergeladen werden. Ihre Prüfsumme stimmt nicht.</translation>
    </message>
    <message>
        <source>Failed to write the updater to disc. No update was installed. </source>
        <comment>kFailedToWriteUpdater</comment>
        <translation>Das Installationsprogramm konnte nicht gespeichert werden. Es wurde keine Aktualisierung installiert. </translation>
    </message>
    <message>
        <source>Failed to launch the updater. Error %</source>
        <comment>kFailedToLaunchUpdater</comment>
        <translation>Das Installationsprogramm konnte nicht gestartet werden. Fehler %</translation>
    </message>
    <message>
        <source>Failed to download file. The file&apos;s signature is missing or does not match.</source>
        <comment>kFailedToVerifySignature</comment>
        <translation>Die Datei konnte nicht heruntergeladen werden. Ihre Signatur fehlt oder stimmt nicht.</translation>
    </message>
</context>
<context>
    <name>UpdaterEngine</name>
    <message>
        <source>No Internet connection available.</source>
        <comment>kNoInternetConnection</comment>
        <translation>Keine Internetverbindung verfügbar.</translation>
    </message>
    <message>
        <source>You have the current version.</source>
        <comment>kYouhavethecurrentversion</comment>
        <translation>Sie haben bereits die aktuelle Version.</translation>
    </message>
    <message>
        <source>Failed to find an update.</source>
        <comment>kFailedToFindUpdate</comment>
        <translation>Die Suche nach einer Aktualisierung ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>?</source>
        <comment>kLanguage</comment>
        <translation>de</translation>
    </message>
</context>
<context>
    <name>WinAbout</name>
    <message>
        <source>About Tavimo</source>
        <translation>Über Tavimo</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Sanduhr</translation>
    </message>
    <message>
        <source>Countdown timing system</source>
        <translation>Countdown-Zeitmesser</translation>
    </message>
    <message>
        <source>Tavimo</source>
        <translation>Tavimo</translation>
    </message>
    <message>
        <source>Click to send email.</source>
        <translation>Klicken, um eine E-Mail zu schreiben.</translation>
    </message>
    <message>
        <source>Click to access web site.</source>
        <translation>Klicken, um die Website zu öffnen.</translation>
    </message>
    <message>
        <source>An unknown exception error occurred</source>
        <translation>Ein unbekannter Fehler ist aufgetreten</translation>
    </message>
</context>
<context>
    <name>WinSettings</name>
    <message>
        <source>None</source>
        <comment>no sound</comment>
        <translation>Kein Ton</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Choose a sound heard as a 10 second warning.</source>
        <translation>Wählen Sie den Ton, der zehn Sekunden vor dem Ende warnt.</translation>
    </message>
    <message>
        <source>Choose a sound that ticks throughout the countdown.</source>
        <translation>Wählen Sie den Ton, der während des Countdowns tickt.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Sekunden</translation>
    </message>
    <message>
        <source>Choose a sound indicating the time is up.</source>
        <translation>Wählen Sie den Ton, der das Ende der Zeit meldet.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ticker</source>
        <translation>Ticken</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Alarm</translation>
    </message>
    <message>
        <source>The length of a count, minutes part.</source>
        <translation>Dauer des Countdowns: Minuten.</translation>
    </message>
    <message>
        <source>The length of a count, seconds part.</source>
        <translation>Dauer des Countdowns: Sekunden.</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Sekunde</translation>
    </message>
</context>
<context>
    <name>WinTavimo</name>
    <message>
        <source>Tavimo X</source>
        <translation>Tavimo X</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Begin (or pause) the timer.</source>
        <translation>Den Timer starten (oder anhalten).</translation>
    </message>
    <message>
        <source>Time left.</source>
        <translation>Verbleibende Zeit.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Reset</translation>
    </message>
    <message>
        <source>Reset the timer to zero.</source>
        <translation>Den Timer auf null zurücksetzen.</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Zifferblatt</translation>
    </message>
    <message>
        <source>Fills clockwise as the time runs out.</source>
        <translation>Füllt sich im Uhrzeigersinn, während die Zeit abläuft.</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Verbleibende Zeit</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Weiter</translation>
    </message>
    <message>
        <source>Ten seconds left.</source>
        <translation>Noch zehn Sekunden.</translation>
    </message>
    <message>
        <source>Time is up.</source>
        <translation>Die Zeit ist um.</translation>
    </message>
    <message>
        <source>The timer is not running.</source>
        <translation>Der Timer läuft nicht.</translation>
    </message>
    <message>
        <source>%1s</source>
        <comment>seconds left, as shown under the face</comment>
        <translation>%1 s</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) left.</source>
        <translation>
            <numerusform>Noch %n Sekunde.</numerusform>
            <numerusform>Noch %n Sekunden.</numerusform>
        </translation>
    </message>
</context>
</TS>
