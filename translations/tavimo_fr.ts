<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>App</name>
    <message>
        <source>An unknown exception error occurred</source>
        <translation>Une erreur inconnue s’est produite</translation>
    </message>
</context>
<context>
    <name>CountNotifier</name>
    <message>
        <source>Time is up</source>
        <translation>Le temps est écoulé</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Afficher</translation>
    </message>
    <message>
        <source>Start again</source>
        <translation>Relancer</translation>
    </message>
    <message numerus="yes">
        <source>%n minute(s)</source>
        <translation>
            <numerusform>%n minute</numerusform>
            <numerusform>%n minutes</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%n second(s)</source>
        <translation>
            <numerusform>%n seconde</numerusform>
            <numerusform>%n secondes</numerusform>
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
        <translation>Minuteur</translation>
    </message>
    <message>
        <source>Count down minutes and seconds with a ticker, a warning and a buzzer</source>
        <translation>Décompter minutes et secondes avec un tic-tac, un avertissement et une sonnerie</translation>
    </message>
    <message>
        <source>timer;countdown;clock;alarm;buzzer;kitchen;presentation;</source>
        <extracomment>Words to find the program by in a launcher: each ends with a semicolon and none may hold one; the English words may stay as well.</extracomment>
        <translation>minuteur;compte à rebours;horloge;alarme;sonnerie;cuisine;présentation;timer;countdown;</translation>
    </message>
    <message>
        <source>Start 1 Minute</source>
        <extracomment>A quick start in the launcher&apos;s menu: starts a count of this length at once.</extracomment>
        <translation>Démarrer 1 minute</translation>
    </message>
    <message>
        <source>Start 5 Minutes</source>
        <translation>Démarrer 5 minutes</translation>
    </message>
    <message>
        <source>Start 25 Minutes</source>
        <translation>Démarrer 25 minutes</translation>
    </message>
</context>
<context>
    <name>MenuBar1</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Close Window</source>
        <translation>&amp;Fermer la fenêtre</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>C&amp;oller</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>Select &amp;All</source>
        <translation>&amp;Tout sélectionner</translation>
    </message>
    <message>
        <source>Pr&amp;eferences…</source>
        <translation>&amp;Préférences…</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About Tavimo...</source>
        <translation>À &amp;propos de Tavimo…</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Réduire</translation>
    </message>
    <message>
        <source>&amp;Visit Orvane Web Site...</source>
        <translation>&amp;Visiter le site web d’Orvane…</translation>
    </message>
    <message>
        <source>Check for &amp;Updates...</source>
        <translation>Rechercher des &amp;mises à jour…</translation>
    </message>
</context>
<context>
    <name>Metainfo</name>
    <message>
        <source>Count down minutes and seconds with sounds</source>
        <extracomment>The one-line summary in software centres.</extracomment>
        <translation>Décompter minutes et secondes en musique</translation>
    </message>
    <message>
        <source>Tavimo is a small countdown timer. Set a length in minutes and seconds, start the count and watch the seconds left while a coloured wedge grows clockwise over a clock face until it closes at zero.</source>
        <translation>Tavimo est un petit minuteur. Réglez une durée en minutes et en secondes, lancez le compte à rebours et suivez les secondes restantes pendant qu’un secteur coloré grandit dans le sens des aiguilles d’une montre sur un cadran, jusqu’à se refermer à zéro.</translation>
    </message>
    <message>
        <source>Features:</source>
        <translation>Fonctionnalités&#xa0;:</translation>
    </message>
    <message>
        <source>a ticking sound at every second, a warning ten seconds before the end and a buzzer at the end</source>
        <translation>un tic-tac à chaque seconde, un avertissement dix secondes avant la fin et une sonnerie à la fin</translation>
    </message>
    <message>
        <source>31 built-in sounds to choose from, each previewed when chosen</source>
        <translation>31 sons intégrés au choix, chacun joué dès qu’il est choisi</translation>
    </message>
    <message>
        <source>pause, resume and reset at any time</source>
        <translation>pause, reprise et remise à zéro à tout moment</translation>
    </message>
    <message>
        <source>quick starts of 1, 5 and 25 minutes in the menu of the program&apos;s launcher</source>
        <translation>démarrages rapides de 1, 5 et 25 minutes dans le menu du lanceur du programme</translation>
    </message>
    <message>
        <source>start a count from the command line with --minutes, --seconds and --start</source>
        <translation>lancer un compte à rebours depuis la ligne de commande avec --minutes, --seconds et --start</translation>
    </message>
    <message>
        <source>A count running</source>
        <extracomment>The caption of a screenshot.</extracomment>
        <translation>Un compte à rebours en cours</translation>
    </message>
    <message>
        <source>Choosing the length and the three sounds</source>
        <extracomment>The caption of a screenshot of the Preferences window.</extracomment>
        <translation>Choisir la durée et les trois sons</translation>
    </message>
    <message>
        <source>The About window</source>
        <extracomment>The caption of a screenshot of the About window.</extracomment>
        <translation>La fenêtre «&#xa0;À propos de Tavimo&#xa0;»</translation>
    </message>
    <message>
        <source>timer</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>minuteur</translation>
    </message>
    <message>
        <source>countdown</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>compte à rebours</translation>
    </message>
    <message>
        <source>clock</source>
        <extracomment>A search word in software centres.</extracomment>
        <translation>horloge</translation>
    </message>
    <message>
        <source>First release for Linux desktops: menu entry, icon, command line and a Debian package.</source>
        <extracomment>The notes of the first release.</extracomment>
        <translation>Première version pour les bureaux Linux&#xa0;: entrée de menu, icône, ligne de commande et paquet Debian.</translation>
    </message>
</context>
<context>
    <name>ReleaseNotesView</name>
    <message>
        <source>The release notes could not be verified.</source>
        <comment>kNotesNotVerified</comment>
        <translation>Les notes de version n’ont pas pu être vérifiées.</translation>
    </message>
</context>
<context>
    <name>SoundCatalogue</name>
    <message>
        <source>Clock Tick</source>
        <translation>Tic-tac d’horloge</translation>
    </message>
    <message>
        <source>Clock Tick Fast</source>
        <translation>Tic-tac rapide</translation>
    </message>
    <message>
        <source>Heart Beat</source>
        <translation>Battement de cœur</translation>
    </message>
    <message>
        <source>Heart Monitor Beep</source>
        <translation>Bip de moniteur cardiaque</translation>
    </message>
    <message>
        <source>Hurry Up</source>
        <translation>Dépêche-toi&#xa0;!</translation>
    </message>
    <message>
        <source>Aooga Horn</source>
        <translation>Klaxon «&#xa0;aouga&#xa0;»</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Buzzer</translation>
    </message>
    <message>
        <source>Crowd Doh</source>
        <translation>Foule déçue</translation>
    </message>
    <message>
        <source>Dog Bark</source>
        <translation>Aboiement</translation>
    </message>
    <message>
        <source>Explode</source>
        <translation>Détonation</translation>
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
        <translation>Pet</translation>
    </message>
    <message>
        <source>Firetruck Siren</source>
        <translation>Sirène de pompiers</translation>
    </message>
    <message>
        <source>Foghorn</source>
        <translation>Corne de brume</translation>
    </message>
    <message>
        <source>Hit Hard</source>
        <translation>Coup violent</translation>
    </message>
    <message>
        <source>M16</source>
        <translation>M16</translation>
    </message>
    <message>
        <source>Machine Gun</source>
        <translation>Mitrailleuse</translation>
    </message>
    <message>
        <source>Missile</source>
        <translation>Missile</translation>
    </message>
    <message>
        <source>Phone Ring</source>
        <translation>Sonnerie de téléphone</translation>
    </message>
    <message>
        <source>Phones Ring</source>
        <translation>Téléphones qui sonnent</translation>
    </message>
    <message>
        <source>School Bell</source>
        <translation>Cloche d’école</translation>
    </message>
    <message>
        <source>Scream Shut Up</source>
        <translation>Cri «&#xa0;Silence&#xa0;!&#xa0;»</translation>
    </message>
    <message>
        <source>Scream</source>
        <translation>Cri</translation>
    </message>
    <message>
        <source>Shotgun reload</source>
        <translation>Fusil rechargé</translation>
    </message>
    <message>
        <source>Shotgun</source>
        <translation>Fusil à pompe</translation>
    </message>
    <message>
        <source>Thunder</source>
        <translation>Tonnerre</translation>
    </message>
    <message>
        <source>Truck Horn</source>
        <translation>Klaxon de camion</translation>
    </message>
    <message>
        <source>Tugboat Horn</source>
        <translation>Corne de remorqueur</translation>
    </message>
    <message>
        <source>VW Horn</source>
        <translation>Klaxon de VW</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
</context>
<context>
    <name>UpdateWindow</name>
    <message>
        <source>Release notes</source>
        <translation>Notes de version</translation>
    </message>
    <message>
        <source>Download progress</source>
        <translation>Progression du téléchargement</translation>
    </message>
    <message>
        <source>Update found</source>
        <comment>kUpdateWindowTitle</comment>
        <translation>Mise à jour disponible</translation>
    </message>
    <message>
        <source>An Update was found: %</source>
        <comment>kNewUpdateFound</comment>
        <translation>Une mise à jour est disponible&#xa0;: %</translation>
    </message>
    <message>
        <source>Install</source>
        <comment>kInstall</comment>
        <translation>Installer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <comment>kCancel</comment>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Downloading...</source>
        <comment>kDownloadingDots</comment>
        <translation>Chargement…</translation>
    </message>
    <message>
        <source>Download failed with a network error: %</source>
        <comment>kNetworkError</comment>
        <translation>Le téléchargement a échoué (erreur réseau)&#xa0;: %</translation>
    </message>
    <message>
        <source>Failed to download file. We got less bytes than we should.</source>
        <comment>kFailedToDownloadFile</comment>
        <translation>Échec du téléchargement&#xa0;: moins d’octets reçus que prévu.</translation>
    </message>
    <message>
        <source>Failed to download file. The file does not match the checksum.</source>
        <comment>kFailedToDownloadFile2</comment>
        <translation>Échec du téléchargement&#xa0;: la somme de contrôle du fichier ne correspond pas.</translation>
    </message>
    <message>
        <source>Failed to write the updater to disc. No update was installed. </source>
        <comment>kFailedToWriteUpdater</comment>
        <translation>Impossible d’enregistrer le programme d’installation. Aucune mise à jour n’a été installée. </translation>
    </message>
    <message>
        <source>Failed to launch the updater. Error %</source>
        <comment>kFailedToLaunchUpdater</comment>
        <translation>Impossible de lancer le programme d’installation. Erreur %</translation>
    </message>
    <message>
        <source>Failed to download file. The file&apos;s signature is missing or does not match.</source>
        <comment>kFailedToVerifySignature</comment>
        <translation>Échec du téléchargement&#xa0;: la signature du fichier manque ou ne correspond pas.</translation>
    </message>
</context>
<context>
    <name>UpdaterEngine</name>
    <message>
        <source>No Internet connection available.</source>
        <comment>kNoInternetConnection</comment>
        <translation>Aucune connexion Internet disponible.</translation>
    </message>
    <message>
        <source>You have the current version.</source>
        <comment>kYouhavethecurrentversion</comment>
        <translation>Vous avez déjà la version la plus récente.</translation>
    </message>
    <message>
        <source>Failed to find an update.</source>
        <comment>kFailedToFindUpdate</comment>
        <translation>La recherche de mise à jour a échoué.</translation>
    </message>
    <message>
        <source>?</source>
        <comment>kLanguage</comment>
        <translation>fr</translation>
    </message>
</context>
<context>
    <name>WinAbout</name>
    <message>
        <source>About Tavimo</source>
        <translation>À propos de Tavimo</translation>
    </message>
    <message>
        <source>Hourglass</source>
        <translation>Sablier</translation>
    </message>
    <message>
        <source>Countdown timing system</source>
        <translation>Minuteur à compte à rebours</translation>
    </message>
    <message>
        <source>Tavimo</source>
        <translation>Tavimo</translation>
    </message>
    <message>
        <source>Click to send email.</source>
        <translation>Cliquez pour envoyer un e-mail.</translation>
    </message>
    <message>
        <source>Click to access web site.</source>
        <translation>Cliquez pour ouvrir le site web.</translation>
    </message>
    <message>
        <source>An unknown exception error occurred</source>
        <translation>Une erreur inconnue s’est produite</translation>
    </message>
</context>
<context>
    <name>WinSettings</name>
    <message>
        <source>None</source>
        <comment>no sound</comment>
        <translation>Aucun</translation>
    </message>
    <message>
        <source>Preferences</source>
        <translation>Préférences</translation>
    </message>
    <message>
        <source>Minute</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Choose a sound heard as a 10 second warning.</source>
        <translation>Choisissez le son qui avertit dix secondes avant la fin.</translation>
    </message>
    <message>
        <source>Choose a sound that ticks throughout the countdown.</source>
        <translation>Choisissez le son qui bat chaque seconde du compte à rebours.</translation>
    </message>
    <message>
        <source>Seconds</source>
        <translation>Secondes</translation>
    </message>
    <message>
        <source>Choose a sound indicating the time is up.</source>
        <translation>Choisissez le son qui annonce la fin du temps.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Ticker</source>
        <translation>Tic-tac</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Alerte</translation>
    </message>
    <message>
        <source>Buzzer</source>
        <translation>Alarme</translation>
    </message>
    <message>
        <source>The length of a count, minutes part.</source>
        <translation>Durée du compte à rebours&#xa0;: minutes.</translation>
    </message>
    <message>
        <source>The length of a count, seconds part.</source>
        <translation>Durée du compte à rebours&#xa0;: secondes.</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minutes</translation>
    </message>
    <message>
        <source>Second</source>
        <translation>Seconde</translation>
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
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Begin (or pause) the timer.</source>
        <translation>Démarrer (ou mettre en pause) le minuteur.</translation>
    </message>
    <message>
        <source>Time left.</source>
        <translation>Temps restant.</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Reset the timer to zero.</source>
        <translation>Remettre le minuteur à zéro.</translation>
    </message>
    <message>
        <source>Clock face</source>
        <translation>Cadran</translation>
    </message>
    <message>
        <source>Fills clockwise as the time runs out.</source>
        <translation>Se remplit dans le sens horaire à mesure que le temps passe.</translation>
    </message>
    <message>
        <source>Time left</source>
        <translation>Temps restant</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Reprendre</translation>
    </message>
    <message>
        <source>Ten seconds left.</source>
        <translation>Plus que dix secondes.</translation>
    </message>
    <message>
        <source>Time is up.</source>
        <translation>Le temps est écoulé.</translation>
    </message>
    <message>
        <source>The timer is not running.</source>
        <translation>Le minuteur est arrêté.</translation>
    </message>
    <message>
        <source>%1s</source>
        <comment>seconds left, as shown under the face</comment>
        <translation>%1 s</translation>
    </message>
    <message numerus="yes">
        <source>%n second(s) left.</source>
        <translation>
            <numerusform>Il reste %n seconde.</numerusform>
            <numerusform>Il reste %n secondes.</numerusform>
        </translation>
    </message>
</context>
</TS>
