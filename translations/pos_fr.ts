<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr">
<context>
    <name>CodeEntry</name>
    <message>
        <source>The length of the item code in scale labels (MIZANENO) is not set</source>
        <translation>La longueur du code article des étiquettes de balance (MIZANENO) n&apos;est pas définie</translation>
    </message>
    <message>
        <source>The scale label %1 has no amount after its item code of %2 characters</source>
        <translation>L&apos;étiquette de balance %1 n&apos;a pas de quantité après son code article de %2 caractères</translation>
    </message>
    <message>
        <source>The amount %1 of the scale label %2 is not a number</source>
        <translation>La quantité %1 de l&apos;étiquette de balance %2 n&apos;est pas un nombre</translation>
    </message>
    <message>
        <source>Enter Password:</source>
        <translation>Entrez le mot de passe :</translation>
    </message>
    <message>
        <source>Item Not Exist !!!!!  :</source>
        <translation>L&apos;article n&apos;existe pas !!!!!  :</translation>
    </message>
    <message>
        <source>Item Exist  :</source>
        <translation>L&apos;article existe  :</translation>
    </message>
    <message>
        <source>Price Is Zero  :</source>
        <translation>Le prix est à zéro  :</translation>
    </message>
</context>
<context>
    <name>Database</name>
    <message>
        <source>The Firebird driver (QIBASE) is not available.</source>
        <translation>Le pilote Firebird (QIBASE) n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>The SQLite driver (QSQLITE) is not available.</source>
        <translation>Le pilote SQLite (QSQLITE) n&apos;est pas disponible.</translation>
    </message>
    <message>
        <source>No database connection.</source>
        <translation>Pas de connexion à la base de données.</translation>
    </message>
    <message>
        <source>The transaction was rolled back.</source>
        <translation>La transaction a été annulée.</translation>
    </message>
    <message>
        <source>Cannot start a transaction: %1</source>
        <translation>Impossible de démarrer la transaction : %1</translation>
    </message>
    <message>
        <source>Cannot commit: %1</source>
        <translation>Impossible d&apos;enregistrer : %1</translation>
    </message>
</context>
<context>
    <name>Dataset</name>
    <message>
        <source>The dataset is read-only.</source>
        <translation>Les données sont en lecture seule.</translation>
    </message>
    <message>
        <source>Cannot delete: the dataset is empty.</source>
        <translation>Suppression impossible : il n&apos;y a aucune ligne.</translation>
    </message>
    <message>
        <source>The row was changed or deleted by another user.</source>
        <translation>La ligne a été modifiée ou supprimée par un autre utilisateur.</translation>
    </message>
    <message>
        <source>The row is not unique in %1: nothing was changed.</source>
        <translation>La ligne n&apos;est pas unique dans %1 : rien n&apos;a été modifié.</translation>
    </message>
    <message>
        <source>The row is not unique in %1: nothing was deleted.</source>
        <translation>La ligne n&apos;est pas unique dans %1 : rien n&apos;a été supprimé.</translation>
    </message>
</context>
<context>
    <name>DayClose</name>
    <message>
        <source>The package export is not available in this program: the posted day stays on this terminal until it is exported.</source>
        <translation>L&apos;export du paquet n&apos;est pas disponible dans ce programme : la journée clôturée reste sur ce terminal jusqu&apos;à son export.</translation>
    </message>
    <message>
        <source>The FTP exchange is not available in this program.</source>
        <translation>L&apos;échange FTP n&apos;est pas disponible dans ce programme.</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>Choisissez d&apos;abord une caisse !!!</translation>
    </message>
    <message>
        <source>Please Close All Invoices!!!!</source>
        <translation>Veuillez clôturer toutes les factures !!!!</translation>
    </message>
    <message>
        <source>Check The Date Of System!!!!</source>
        <translation>Vérifiez la date du système !!!!</translation>
    </message>
    <message>
        <source>Error To local Posting Try Again Later !!!</source>
        <translation>Erreur de clôture locale, réessayez plus tard !!!</translation>
    </message>
</context>
<context>
    <name>DayCloseProgram</name>
    <message>
        <source>Search</source>
        <translation>Rechercher</translation>
    </message>
</context>
<context>
    <name>DialogPrompts</name>
    <message>
        <source>&apos;%1&apos; is not a valid number.</source>
        <translation>« %1 » n&apos;est pas un nombre valide.</translation>
    </message>
    <message>
        <source>Password Dialog</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Mot de passe :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>ExcelExport</name>
    <message>
        <source>Cannot write %1: the workbook could not be started</source>
        <translation>Impossible d&apos;écrire %1 : le classeur n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>ExportFilters</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>Firebird</name>
    <message>
        <source>The Firebird driver of Qt (QIBASE) is not installed.</source>
        <translation>Le pilote Firebird de Qt (QIBASE) n&apos;est pas installé.</translation>
    </message>
</context>
<context>
    <name>IdRepair</name>
    <message>
        <source>Are you SURE to do The Maintenance?</source>
        <translation>Êtes-vous SÛR de vouloir faire la maintenance ?</translation>
    </message>
    <message>
        <source>The Maintenance is Done.</source>
        <translation>La maintenance est terminée.</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation !!!</translation>
    </message>
    <message>
        <source>ENTER THE PASSWORD</source>
        <translation>ENTREZ LE MOT DE PASSE</translation>
    </message>
    <message>
        <source>&apos;%1&apos; is not a valid integer value</source>
        <translation>&apos;%1&apos; n&apos;est pas un nombre entier valide</translation>
    </message>
    <message>
        <source>Not Correct Bye Bye!!</source>
        <translation>Incorrect, au revoir !!</translation>
    </message>
    <message>
        <source>The Delete Operation Is Complete</source>
        <translation>La suppression est terminée</translation>
    </message>
</context>
<context>
    <name>ImageExport</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
    <message>
        <source>Not a picture format</source>
        <translation>Ce n&apos;est pas un format d&apos;image</translation>
    </message>
</context>
<context>
    <name>Language</name>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>LocalRefresh</name>
    <message>
        <source>Are You Sure to Refresh  The Stock List?</source>
        <translation>Voulez-vous vraiment actualiser la liste des articles ?</translation>
    </message>
    <message>
        <source>No Connection To server </source>
        <translation>Pas de connexion au serveur </translation>
    </message>
    <message>
        <source> !!!!</source>
        <translation> !!!!</translation>
    </message>
    <message>
        <source>Stock Refresh Error!!</source>
        <translation>Erreur d&apos;actualisation des articles !!</translation>
    </message>
    <message>
        <source>Acc# Refresh Error!!</source>
        <translation>Erreur d&apos;actualisation des comptes !!</translation>
    </message>
    <message>
        <source>User List Refresh Error!!</source>
        <translation>Erreur d&apos;actualisation des utilisateurs !!</translation>
    </message>
    <message>
        <source>The Refresh Is Complete</source>
        <translation>L&apos;actualisation est terminée</translation>
    </message>
</context>
<context>
    <name>MailExportDialog</name>
    <message>
        <source>Send by e-mail</source>
        <translation>Envoyer par e-mail</translation>
    </message>
    <message>
        <source>Mail server:</source>
        <translation>Serveur de messagerie :</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>De :</translation>
    </message>
    <message>
        <source>To:</source>
        <translation>À :</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Envoyer</translation>
    </message>
</context>
<context>
    <name>OrderDispatch</name>
    <message>
        <source>The template %1 has no dataset %2</source>
        <translation>Le modèle %1 n&apos;a pas de jeu de données %2</translation>
    </message>
    <message>
        <source>the template %1 is missing</source>
        <translation>le modèle %1 est introuvable</translation>
    </message>
    <message>
        <source>The chef slip %1 did not print on %2: %3</source>
        <translation>Le bon cuisine %1 ne s&apos;est pas imprimé sur %2 : %3</translation>
    </message>
    <message>
        <source>The %1 order did not print on %2: %3. Its lines stay unsent; send the order again.</source>
        <translation>La commande %1 ne s&apos;est pas imprimée sur %2 : %3. Ses lignes restent non envoyées ; renvoyez la commande.</translation>
    </message>
    <message>
        <source>The lines could not all be marked as sent: %1</source>
        <translation>Toutes les lignes n&apos;ont pas pu être marquées comme envoyées : %1</translation>
    </message>
</context>
<context>
    <name>QtPrintBackend</name>
    <message>
        <source>No default printer is set up on this computer</source>
        <translation>Aucune imprimante par défaut n&apos;est configurée sur cet ordinateur</translation>
    </message>
</context>
<context>
    <name>ReportDesigner</name>
    <message>
        <source>New</source>
        <translation>Nouveau</translation>
    </message>
    <message>
        <source>Open...</source>
        <translation>Ouvrir...</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Enregistrer sous...</translation>
    </message>
    <message>
        <source>Insert</source>
        <translation>Insérer</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>Actualiser</translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>(new)</source>
        <translation>(nouveau)</translation>
    </message>
    <message numerus="yes">
        <source>%n page(s)</source>
        <translation>
            <numerusform>%n page</numerusform>
            <numerusform>%n pages</numerusform>
        </translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>Impossible d&apos;ouvrir %1 : %2</translation>
    </message>
    <message>
        <source>Cannot save %1: %2</source>
        <translation>Impossible d&apos;enregistrer %1 : %2</translation>
    </message>
    <message>
        <source>Open template</source>
        <translation>Ouvrir un modèle</translation>
    </message>
    <message>
        <source>Templates (*.fr3);;All files (*)</source>
        <translation>Modèles (*.fr3);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Enregistrer le modèle</translation>
    </message>
    <message>
        <source>Templates (*.fr3)</source>
        <translation>Modèles (*.fr3)</translation>
    </message>
    <message>
        <source>Report designer - %1</source>
        <translation>Concepteur de rapports - %1</translation>
    </message>
</context>
<context>
    <name>ReportExportDialog</name>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Format:</source>
        <translation>Format :</translation>
    </message>
    <message>
        <source>PDF document</source>
        <translation>Document PDF</translation>
    </message>
    <message>
        <source>HTML page</source>
        <translation>Page HTML</translation>
    </message>
    <message>
        <source>Excel workbook</source>
        <translation>Classeur Excel</translation>
    </message>
    <message>
        <source>XML document</source>
        <translation>Document XML</translation>
    </message>
    <message>
        <source>Rich text</source>
        <translation>Texte enrichi</translation>
    </message>
    <message>
        <source>BMP picture</source>
        <translation>Image BMP</translation>
    </message>
    <message>
        <source>JPEG picture</source>
        <translation>Image JPEG</translation>
    </message>
    <message>
        <source>TIFF picture</source>
        <translation>Image TIFF</translation>
    </message>
    <message>
        <source>GIF picture</source>
        <translation>Image GIF</translation>
    </message>
    <message>
        <source>Plain text</source>
        <translation>Texte brut</translation>
    </message>
    <message>
        <source>CSV table</source>
        <translation>Tableau CSV</translation>
    </message>
    <message>
        <source>E-mail (PDF attached)</source>
        <translation>E-mail (PDF joint)</translation>
    </message>
    <message>
        <source>Text to the printer</source>
        <translation>Texte vers l&apos;imprimante</translation>
    </message>
    <message>
        <source>Dot-matrix printer</source>
        <translation>Imprimante matricielle</translation>
    </message>
</context>
<context>
    <name>ReportPageView</name>
    <message>
        <source>The report is empty.</source>
        <translation>Le rapport est vide.</translation>
    </message>
</context>
<context>
    <name>ReportPreview</name>
    <message>
        <source>Preview - %1</source>
        <translation>Aperçu - %1</translation>
    </message>
    <message>
        <source>(empty report)</source>
        <translation>(rapport vide)</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exporter...</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Exporter</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>Exportation...</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi...</translation>
    </message>
    <message>
        <source>Printing...</source>
        <translation>Impression...</translation>
    </message>
    <message>
        <source>|&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&gt;|</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First page</source>
        <translation>Première page</translation>
    </message>
    <message>
        <source>Previous page</source>
        <translation>Page précédente</translation>
    </message>
    <message>
        <source>Next page</source>
        <translation>Page suivante</translation>
    </message>
    <message>
        <source>Last page</source>
        <translation>Dernière page</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom out</source>
        <translation>Zoom arrière</translation>
    </message>
    <message>
        <source>Page width</source>
        <translation>Largeur de page</translation>
    </message>
    <message>
        <source>Whole page</source>
        <translation>Page entière</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom in</source>
        <translation>Zoom avant</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source> Page %1 of %2 </source>
        <translation> Page %1 sur %2 </translation>
    </message>
    <message>
        <source> No pages </source>
        <translation> Aucune page </translation>
    </message>
</context>
<context>
    <name>ReportRenderer</name>
    <message>
        <source>Cannot start printing: the output device refused</source>
        <translation>Impossible de lancer l&apos;impression : le périphérique de sortie a refusé</translation>
    </message>
    <message>
        <source>Cannot start a new page on the output device</source>
        <translation>Impossible de commencer une nouvelle page sur le périphérique de sortie</translation>
    </message>
    <message>
        <source>Printing did not finish on the output device</source>
        <translation>L&apos;impression ne s&apos;est pas terminée sur le périphérique de sortie</translation>
    </message>
    <message>
        <source>Cannot write %1: %2</source>
        <translation>Impossible d&apos;écrire %1 : %2</translation>
    </message>
</context>
<context>
    <name>SaleOperations</name>
    <message>
        <source>No Priviligies!!!</source>
        <translation>Aucun droit !!!</translation>
    </message>
    <message>
        <source>Enter The New Price:</source>
        <translation>Entrez le nouveau prix :</translation>
    </message>
    <message>
        <source>Change Current Price:</source>
        <translation>Modifier le prix actuel :</translation>
    </message>
    <message>
        <source>Enter Discount %:</source>
        <translation>Entrez la remise en % :</translation>
    </message>
    <message>
        <source>Enter Discount % Or Amount:</source>
        <translation>Entrez la remise en % ou le montant :</translation>
    </message>
</context>
<context>
    <name>Splash</name>
    <message>
        <source>Point of sale %1</source>
        <translation>Point de vente %1</translation>
    </message>
</context>
<context>
    <name>TBackupFile</name>
    <message>
        <source>Please insert disk %1 and click OK to continue.</source>
        <translation>Insérez le disque %1 et cliquez sur OK pour continuer.</translation>
    </message>
    <message>
        <source>Compression error</source>
        <translation>Erreur de compression</translation>
    </message>
    <message>
        <source>Stream read error</source>
        <translation>Erreur de lecture du flux</translation>
    </message>
    <message>
        <source>Cannot write to archive</source>
        <translation>Impossible d&apos;écrire dans l&apos;archive</translation>
    </message>
    <message>
        <source>Cannot read file</source>
        <translation>Impossible de lire le fichier</translation>
    </message>
    <message>
        <source>Invalid archive type</source>
        <translation>Type d&apos;archive non valide</translation>
    </message>
    <message>
        <source>Cannot read archive</source>
        <translation>Impossible de lire l&apos;archive</translation>
    </message>
</context>
<context>
    <name>TRSDBGrid</name>
    <message>
        <source>Do you want to reset all customized display options for this view?</source>
        <translation>Voulez-vous réinitialiser toutes les options d&apos;affichage personnalisées de cette vue ?</translation>
    </message>
    <message>
        <source>Column data saved to clipboard</source>
        <translation>Données de la colonne copiées dans le presse-papiers</translation>
    </message>
    <message>
        <source>Separated column data saved to clipboard</source>
        <translation>Données de la colonne séparées copiées dans le presse-papiers</translation>
    </message>
    <message>
        <source>Organize Columns</source>
        <translation>Organiser les colonnes</translation>
    </message>
    <message>
        <source>Column &amp;Width (in pixels)</source>
        <translation>&amp;Largeur de la colonne (en pixels)</translation>
    </message>
    <message>
        <source>&amp;Display Name</source>
        <translation>&amp;Nom affiché</translation>
    </message>
    <message>
        <source>Align &amp;left</source>
        <translation>Aligner à &amp;gauche</translation>
    </message>
    <message>
        <source>Align &amp;right</source>
        <translation>Aligner à &amp;droite</translation>
    </message>
    <message>
        <source>Align &amp;center</source>
        <translation>Aligner au &amp;centre</translation>
    </message>
    <message>
        <source>&amp;Reset All</source>
        <translation>&amp;Tout réinitialiser</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
</context>
<context>
    <name>TextExport</name>
    <message>
        <source>Cannot print on %1: %2</source>
        <translation>Impossible d&apos;imprimer sur %1 : %2</translation>
    </message>
</context>
<context>
    <name>Tf_closetable</name>
    <message>
        <source>Close Table Account</source>
        <translation>Clôturer le compte de la table</translation>
    </message>
    <message>
        <source>Account Name</source>
        <translation>Nom du compte</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Acc #</source>
        <translation>N° compte</translation>
    </message>
</context>
<context>
    <name>Tf_msgdlg</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mychef</name>
    <message>
        <source>Chef</source>
        <translation>Chef</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mycompany</name>
    <message>
        <source>External Company</source>
        <translation>Société externe</translation>
    </message>
    <message>
        <source>Amount :</source>
        <translation>Montant :</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Tf_myinput</name>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Tf_mynotes</name>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Tf_passdlg</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Tf_posnv</name>
    <message>
        <source>Terminal:</source>
        <translation>Terminal :</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Imprimante :</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>Choose the terminal</source>
        <translation>Choisissez le terminal</translation>
    </message>
    <message>
        <source>Cash Till</source>
        <translation>Caisse</translation>
    </message>
    <message>
        <source>Take Away</source>
        <translation>À emporter</translation>
    </message>
    <message>
        <source>Restaurant</source>
        <translation>Restaurant</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Invoice Control</source>
        <translation>Contrôle des factures</translation>
    </message>
    <message>
        <source>Day Close</source>
        <translation>Clôture du jour</translation>
    </message>
    <message>
        <source>Change User</source>
        <translation>Changer d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Refresh All</source>
        <translation>Tout actualiser</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Utilities</source>
        <translation>Utilitaires</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>Langue</translation>
    </message>
    <message>
        <source>Maintenance</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Transfer data to Server</source>
        <translation>Transférer les données au serveur</translation>
    </message>
    <message>
        <source>X : Print Current Z- Report  F1</source>
        <translation>X : Imprimer le rapport Z en cours  F1</translation>
    </message>
    <message>
        <source>Print Current Detail Report</source>
        <translation>Imprimer le rapport détaillé en cours</translation>
    </message>
    <message>
        <source>Print Old Z-Report</source>
        <translation>Imprimer un ancien rapport Z</translation>
    </message>
    <message>
        <source>Print Chef Detail</source>
        <translation>Imprimer le détail par chef</translation>
    </message>
    <message>
        <source>Database Maintenance</source>
        <translation>Maintenance de la base de données</translation>
    </message>
    <message>
        <source>Print Invoice By No</source>
        <translation>Imprimer une facture par numéro</translation>
    </message>
    <message>
        <source>External Companies</source>
        <translation>Sociétés externes</translation>
    </message>
    <message>
        <source>Pos List</source>
        <translation>Liste des caisses</translation>
    </message>
    <message>
        <source>Import/Export To Files</source>
        <translation>Import/Export vers fichiers</translation>
    </message>
    <message>
        <source>Ftp</source>
        <translation>FTP</translation>
    </message>
    <message>
        <source>Arabic</source>
        <translation>Arabe</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>Portuguese</source>
        <translation>Portugais</translation>
    </message>
    <message>
        <source>Frensh</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Empty Pos data</source>
        <translation>Vider les données de la caisse</translation>
    </message>
    <message>
        <source>Stock Refresh</source>
        <translation>Actualiser le stock</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>F10 :Stock Refresh  F12 :Z-Close F1:Current Zed  F2:Printer On/Off  Ctrl+Alt+D : Design report</source>
        <translation>F10 : Actualiser le stock  F12 : Clôture Z  F1 : Z en cours  F2 : Imprimante marche/arrêt  Ctrl+Alt+D : Concevoir un rapport</translation>
    </message>
    <message>
        <source>Select Pos First !!!</source>
        <translation>Choisissez d&apos;abord une caisse !!!</translation>
    </message>
    <message>
        <source>This function is not installed on this terminal.</source>
        <translation>Cette fonction n&apos;est pas installée sur ce terminal.</translation>
    </message>
    <message>
        <source>Are you sure To exit???</source>
        <translation>Voulez-vous vraiment quitter ???</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation !!!</translation>
    </message>
    <message>
        <source>Press ok To Exit The Program...</source>
        <translation>Appuyez sur OK pour quitter le programme...</translation>
    </message>
</context>
<context>
    <name>Tf_selbar</name>
    <message>
        <source>Select Barcode</source>
        <translation>Choisir le code-barres</translation>
    </message>
    <message>
        <source>Bar 1</source>
        <translation>Bar 1</translation>
    </message>
    <message>
        <source>Bar 2</source>
        <translation>Bar 2</translation>
    </message>
    <message>
        <source>Bar 3</source>
        <translation>Bar 3</translation>
    </message>
    <message>
        <source>Bar 4</source>
        <translation>Bar 4</translation>
    </message>
    <message>
        <source>Bar 5</source>
        <translation>Bar 5</translation>
    </message>
</context>
<context>
    <name>Tf_tableno</name>
    <message>
        <source>100 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>300 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>500 g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Tf_tablenoC</name>
    <message>
        <source>Table No</source>
        <translation>N° de table</translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>Tf_zoom</name>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
</context>
<context>
    <name>Tposmodule</name>
    <message>
        <source>The Program Already Running</source>
        <translation>Le programme est déjà en cours d&apos;exécution</translation>
    </message>
    <message>
        <source>The terminal database cannot be opened: %1</source>
        <translation>La base de données du terminal ne peut pas être ouverte : %1</translation>
    </message>
    <message>
        <source>You dont Have permission!!!</source>
        <translation>Vous n&apos;avez pas l&apos;autorisation !!!</translation>
    </message>
    <message>
        <source>%1 returned no number.</source>
        <translation>%1 n&apos;a renvoyé aucun numéro.</translation>
    </message>
    <message>
        <source>No new number could be taken from %1, so no row was added: %2</source>
        <translation>Aucun nouveau numéro n&apos;a pu être pris dans %1, aucune ligne n&apos;a donc été ajoutée : %2</translation>
    </message>
</context>
<context>
    <name>TransferToBackOffice</name>
    <message>
        <source>The Transfer Is Complete</source>
        <translation>Le transfert est terminé</translation>
    </message>
    <message>
        <source>Error to transport to server!!!</source>
        <translation>Erreur de transfert vers le serveur !!!</translation>
    </message>
    <message>
        <source>The back office already holds another invoice %1.</source>
        <translation>Le back-office contient déjà une autre facture %1.</translation>
    </message>
    <message>
        <source>Days were posted on the terminal during the transfer; nothing was transferred. Transfer again.</source>
        <translation>Des journées ont été clôturées sur le terminal pendant le transfert ; rien n&apos;a été transféré. Relancez le transfert.</translation>
    </message>
    <message>
        <source> The back office holds the days already; the next transfer completes it.</source>
        <translation> Le back-office contient déjà les journées ; le prochain transfert le terminera.</translation>
    </message>
</context>
<context>
    <name>Trepmodule</name>
    <message>
        <source>No database connection is set for the templates&apos; datasets</source>
        <translation>Aucune connexion à la base de données n&apos;est définie pour les données des modèles</translation>
    </message>
    <message>
        <source>Printing is not available in this program</source>
        <translation>L&apos;impression n&apos;est pas disponible dans ce programme</translation>
    </message>
    <message>
        <source>The report preview is not available in this program</source>
        <translation>L&apos;aperçu des états n&apos;est pas disponible dans ce programme</translation>
    </message>
    <message>
        <source>The report designer is not available in this program</source>
        <translation>Le concepteur d&apos;états n&apos;est pas disponible dans ce programme</translation>
    </message>
</context>
<context>
    <name>pos::TouchKeyboard</name>
    <message>
        <source>Enter</source>
        <translation>Entrée</translation>
    </message>
    <message>
        <source>Shift</source>
        <translation>Maj</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>Masquer</translation>
    </message>
    <message>
        <source>Space</source>
        <translation>Espace</translation>
    </message>
</context>
<context>
    <name>pos::db::DatasetModel</name>
    <message>
        <source>&quot;%1&quot; is not a number.</source>
        <translation>« %1 » n&apos;est pas un nombre.</translation>
    </message>
</context>
</TS>
