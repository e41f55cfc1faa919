/*
 * Packs a study's data file and its companions into a zip beside it, then shows the respondent how
 * to mail it. FichiersEnvoi lists the candidates, EcritArchiveEnvoi builds the archive in memory,
 * writes it and returns what it left out, and TEcranSend::Execute calls both before it fills and
 * shows the window. An archive that fails therefore raises its exception with no window opened.
 * The program does not send anything itself: the respondent attaches the file in the mail program
 * and then says that it went.
 */
#include "entry/shell/tecransend.h"
#include "entry/shell/tfenetrereprise.h"

#include "platform/exception.h"
#include "platform/fichiercompagnon.h"
#include "platform/sauvegardeatomique.h"
#include "platform/shellopen.h"
#include "platform/winpath.h"

#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cerrno>
#include <limits>
#include <zip.h>

namespace {

// Formats whose content is already compressed gain nothing from deflate.
bool EcranSendDejaCompresse(const QString& Fichier)
{
    static const QStringList kExtensions = {
        QStringLiteral("zip"), QStringLiteral("rar"),  QStringLiteral("7z"),  QStringLiteral("gz"),
        QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
        QStringLiteral("mp3"), QStringLiteral("wma"),  QStringLiteral("ogg"), QStringLiteral("avi"),
        QStringLiteral("mpg"), QStringLiteral("mpeg"), QStringLiteral("mp4"), QStringLiteral("wmv")};
    // The last extension alone counts, in lower case: "PHOTO.JPG" gives "jpg" and "notes.tar.gz"
    // gives "gz".
    return kExtensions.contains(QFileInfo(Fichier).suffix().toLower());
}

QLabel* EcranSendEtape(QWidget* parent, const QString& numero)
{
    auto* l = new QLabel(numero, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() * 3);
    l->setFont(f);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0, 0, 128));
    l->setPalette(p);
    return l;
}

QLabel* EcranSendTexte(QWidget* parent, const char* nom, const QString& texte)
{
    auto* l = new QLabel(texte, parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setWordWrap(true);
    return l;
}

} // namespace

QStringList FichiersEnvoi(const QString& Fichier)
{
    const QFileInfo info(Fichier);
    // Only the last extension is dropped, so "etude.v2.dat" looks for "etude.v2.P".
    const QString base = info.dir().filePath(info.completeBaseName());
    // Studies copied from elsewhere keep their names' case only roughly.
    const QString questionnaire = ResolveExistingPath(base + QStringLiteral(".P"));
    // A questionnaire that is not found stays in the list under its expected name.
    // EcritArchiveEnvoi then fails on it by name instead of packing answers without their
    // questionnaire.
    QStringList fichiers{Fichier, questionnaire.isEmpty() ? base + QStringLiteral(".P") : questionnaire};
    // Whatever stands under a study file's name is listed, to be packed
    // when it is a file of the study, or named as left out.
    for (const char* ext : {".fge", ".e2"}) {
        const QString f = ResolveExistingPath(base + QString::fromLatin1(ext));
        if (!f.isEmpty())
            fichiers << f;
    }
    // QDir::System adds special files such as pipes on Unix, which would otherwise be missing from
    // the list without a word. Sorting by name fixes the order of the reports in the archive.
    const QStringList rapports = info.dir().entryList({info.completeBaseName() + QStringLiteral("*.htm")},
                                                      QDir::Files | QDir::System, QDir::Name);
    for (const QString& r : rapports)
        fichiers << info.dir().filePath(r);
    return fichiers;
}

QStringList EcritArchiveEnvoi(const QString& Archive, const QStringList& Fichiers)
{
    // Made in memory, then put under its name whole as every file kept
    // beside a study: an archive cut by a full disk is never left to send.
    zip_error_t erreurZip;
    zip_error_init(&erreurZip);
    zip_source_t* tampon = zip_source_buffer_create(nullptr, 0, 0, &erreurZip);
    zip_t* z = tampon != nullptr ? zip_open_from_source(tampon, ZIP_TRUNCATE, &erreurZip) : nullptr;
    zip_error_fini(&erreurZip);
    if (z == nullptr) {
        // libzip takes over the buffer only when the opening succeeds; after a failure it is still
        // ours to free.
        if (tampon != nullptr)
            zip_source_free(tampon);
        throw Exception(QStringLiteral("Impossible de créer l'archive %1").arg(Archive));
    }
    // Kept past zip_close, which writes into it.
    zip_source_keep(tampon);
    // Valid as long as `z` is open. Discarding drops the archive's reference to the buffer, and
    // the free drops the one kept above. It always throws, so the code after a call relies on the
    // checked condition.
    const auto echec = [&](const QString& message) {
        zip_discard(z);
        zip_source_free(tampon);
        throw Exception(message);
    };
    QStringList laisses;
    // zip_source_buffer does not copy the bytes, and libzip reads them only in zip_close. This
    // list keeps them alive until then, since `octets` ends with each turn of the loop.
    QList<QByteArray> contenus;
    for (const QString& f : Fichiers) {
        // Only a regular file of one name is read, without following a
        // link or waiting on a pipe: a link named like a study file may
        // lead anywhere, and what it leads to would leave in the message.
        QByteArray octets;
        TEtatCompagnon etat;
        // A failed read has three outcomes: an absent file stops everything, a refused one is
        // noted in `laisses` and skipped, and another error stops everything with its reason.
        if (!LitCompagnon(f, octets, std::numeric_limits<qint64>::max(), &etat)) {
            if (etat.Nature == TNatureCompagnon::Absent)
                echec(QStringLiteral("Le fichier %1 n'existe pas").arg(f));
            if (etat.Refuse()) {
                laisses << QStringLiteral("%1 : %2").arg(QFileInfo(f).fileName(), etat.Raison());
                continue;
            }
            echec(QStringLiteral("Impossible de lire le fichier %1 (%2)").arg(f, etat.Raison()));
        }
        // A length other than the size reported for the file counts as a read error, so that
        // partial contents are not packed.
        if (octets.size() != etat.Taille)
            echec(QStringLiteral("Impossible de lire le fichier %1 (%2)").arg(f, TexteErreurSysteme(EIO)));
        contenus << octets;
        zip_source_t* source = zip_source_buffer(z, contenus.last().constData(), zip_uint64_t(octets.size()), 0);
        if (source == nullptr)
            echec(QStringLiteral("Impossible de lire le fichier %1").arg(f));
        // The entry carries the file name without its folder. With the overwrite flag, a second
        // file of the same name replaces the first entry instead of failing.
        const QByteArray nom = QFileInfo(f).fileName().toUtf8();
        const zip_int64_t index =
            zip_file_add(z, nom.constData(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
        if (index < 0) {
            // The source belongs to the archive only once zip_file_add has succeeded, so here it
            // is freed by hand.
            zip_source_free(source);
            echec(QStringLiteral("Impossible d'ajouter le fichier %1 à l'archive").arg(f));
        }
        if (EcranSendDejaCompresse(f))
            zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
    }
    // A failed zip_close leaves `z` open, so its error text can still be read. This has to happen
    // before echec discards `z`; after a success `z` must not be used again.
    if (zip_close(z) != 0) {
        const QString message = QStringLiteral("Impossible d'écrire l'archive %1 : %2")
                                    .arg(Archive, QString::fromUtf8(zip_strerror(z)));
        echec(message);
    }
    QByteArray archive;
    zip_stat_t taille;
    zip_stat_init(&taille);
    // The finished zip now lies in the buffer, which has to be opened as a source to be read back.
    // A failure at any of these steps leaves `archive` empty, and the single test below reports
    // it.
    if (zip_source_stat(tampon, &taille) == 0 && zip_source_open(tampon) == 0) {
        archive.resize(qsizetype(taille.size));
        const zip_int64_t lus = zip_source_read(tampon, archive.data(), taille.size);
        zip_source_close(tampon);
        if (lus != zip_int64_t(taille.size))
            archive.clear();
    }
    // Drops the last reference, once the bytes are copied out and before anything can throw.
    zip_source_free(tampon);
    if (archive.isEmpty())
        throw Exception(QStringLiteral("Impossible d'écrire l'archive %1").arg(Archive));
    TSauvegardeAtomique sortie(Archive);
    sortie.SetCompagnon(true);
    // The tests stop at the first failure, so commit is not reached after a failed or partial
    // opening or write.
    if (!sortie.open() || !sortie.write(archive) || !sortie.commit())
        throw Exception(QStringLiteral("L'archive %1 n'est pas écrite. %2").arg(Archive, sortie.errorString()));
    return laisses;
}

TEcranSend::TEcranSend(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EcranSend"));
    setWindowTitle(QStringLiteral("Ecran d'envoi"));
    auto* mise =
        PageJauneFenetre(this, "Label1", QStringLiteral("Merci d'avoir renseigné ce questionnaire."), Label1);

    // Column 0 holds the large step numbers and column 1 the matching instructions; the first and
    // last texts span both.
    auto* grille = new QGridLayout;
    grille->setContentsMargins(12, 12, 12, 12);
    Label2 = EcranSendTexte(this, "Label2", QStringLiteral("Pour nous envoyer vos réponses :"));
    grille->addWidget(Label2, 0, 0, 1, 2);
    grille->addWidget(EcranSendEtape(this, QStringLiteral("1")), 1, 0);
    Label4 = EcranSendTexte(this, "Label4", QStringLiteral("Cliquez sur le lien suivant :"));
    grille->addWidget(Label4, 1, 1);
    OvcURL1 = new QLabel(this);
    OvcURL1->setObjectName(QStringLiteral("OvcURL1"));
    OvcURL1->setCursor(Qt::PointingHandCursor);
    // Links do not open by themselves, as the label's openExternalLinks keeps its default of
    // false: a click or a key emits linkActivated, handled below.
    OvcURL1->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // The mail program is the desktop's, reached through the open seam.
    connect(OvcURL1, &QLabel::linkActivated, this, [](const QString& lien) { ShellOpen::Open(lien, {}); });
    grille->addWidget(OvcURL1, 2, 1);
    Label5 = EcranSendTexte(this, "Label5", QStringLiteral("Un nouveau message apparaît."));
    grille->addWidget(Label5, 3, 1);
    grille->addWidget(EcranSendEtape(this, QStringLiteral("2")), 4, 0);
    Label7 = EcranSendTexte(this, "Label7",
                            QStringLiteral("Avant d'envoyer le message, n'oubliez pas d'attacher comme pièce "
                                           "jointe le fichier suivant :"));
    grille->addWidget(Label7, 4, 1);
    EPieceJointe = new QLineEdit(this);
    EPieceJointe->setObjectName(QStringLiteral("EPieceJointe"));
    EPieceJointe->setReadOnly(true);
    grille->addWidget(EPieceJointe, 5, 1);
    Label8 = EcranSendTexte(this, "Label8", {});
    Label8->hide();
    grille->addWidget(Label8, 6, 1);
    grille->addWidget(EcranSendEtape(this, QStringLiteral("3")), 7, 0);
    Label13 =
        EcranSendTexte(this, "Label13",
                       QStringLiteral("Une fois votre messsage envoyé, cliquez sur  le bouton suivant pour "
                                      "quitter cette application :"));
    grille->addWidget(Label13, 7, 1);
    auto* ok = new QPushButton(QStringLiteral("Mes réponses ont bien été envoyées"), this);
    ok->setObjectName(QStringLiteral("BtnOk"));
    // Accepting makes Execute return true. The other button, Escape and closing the window all
    // reject, which the caller sees as a return to the questionnaire.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    grille->addWidget(ok, 8, 1);
    Label14 = EcranSendTexte(this, "Label14",
                             QStringLiteral("Vous pouvez aussi revoir et modifier vos réponses ->"));
    grille->addWidget(Label14, 9, 0, 1, 2);
    auto* retour = new QPushButton(QStringLiteral("Revenir dans le questionnaire"), this);
    retour->setObjectName(QStringLiteral("BtnRetour"));
    connect(retour, &QPushButton::clicked, this, &QDialog::reject);
    grille->addWidget(retour, 10, 1);
    mise->addLayout(grille, 1);

    Label11 = BandeGriseFenetre(this, "Label11", Qt::white, false);
    mise->addWidget(Label11);
}

bool TEcranSend::Execute(const QString& Adresse, const QString& Fichier, const QString& TxtReview,
                         const QString& EDTitre, const QString& ETP3, const QString& ETP2,
                         const QString& ETP12, const QString& ETP11, const QString& TitreBas,
                         const QString& TxtRep)
{
    const QFileInfo info(Fichier);
    // "etude.dat" gives "etude.zip" in the same folder, replacing the archive of an earlier call.
    const QString archive = info.dir().filePath(info.completeBaseName() + QStringLiteral(".zip"));
    const QStringList laisses = EcritArchiveEnvoi(archive, FichiersEnvoi(Fichier));

    // The label holds rich text, so the address is escaped: a quote in it would otherwise end the
    // href value.
    OvcURL1->setText(
        QStringLiteral("<a href=\"mailto:%1\">%2</a>").arg(Adresse.toHtmlEscaped(), Adresse.toHtmlEscaped()));
    // Without an address there is nothing to click, and the link's row stays empty.
    OvcURL1->setVisible(!Adresse.isEmpty());
    EPieceJointe->setText(archive);
    // What was left out is said where the attachment is named.
    Label8->setText(laisses.isEmpty() ? archive
                                      : QStringLiteral("Ces fichiers ne sont pas dans l'archive :\n") +
                                            laisses.join(QLatin1Char('\n')));
    // Shown only when something was left out, as the edit above already gives the archive's path.
    Label8->setVisible(!laisses.isEmpty());

    // These texts replace the constructor's wording even when they are empty: an empty argument
    // blanks its label.
    Label1->setText(TitreBas);
    Label2->setText(TxtRep);
    Label4->setText(ETP11);
    Label5->setText(ETP12);
    Label7->setText(ETP2);
    Label13->setText(ETP3);
    Label14->setText(TxtReview);
    Label11->setText(EDTitre);
    return exec() == QDialog::Accepted;
}
