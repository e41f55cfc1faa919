#include "survey/model/deplacementfichiersannexes.h"

#include "platform/fichiercompagnon.h"
#include "platform/messagebox.h"
#include "platform/winpath.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

struct TFichierAnnexeEnCours
{
    QString Origine;    // as found on disk
    QString Temporaire; // empty when it could not be set aside
    QString Cible;
    QString Raison; // why it did not reach `Cible`
};

// Why `vers` could not be taken: what stands there, or the system's word.
QString PourquoiPasRenomme(const QString& vers, int erreur)
{
    const TEtatCompagnon la = ExamineCompagnon(vers);
    const QString nom = QFileInfo(vers).fileName();
    if (la.Nature == TNatureCompagnon::Ordinaire)
        return QStringLiteral("%1 est déjà là et n'est pas remplacé").arg(nom);
    if (la.Nature != TNatureCompagnon::Absent)
        return QStringLiteral("%1 est déjà là (%2) et n'est pas remplacé").arg(nom, la.Raison());
    return QStringLiteral("il n'a pas pu être renommé en %1 (%2)")
        .arg(nom, QString::fromLocal8Bit(std::strerror(erreur)));
}

bool RenommeFichierAnnexe(const QString& de, const QString& vers)
{
    if (FileExists(vers)) {
        errno = EEXIST;
        return false;
    }
    // Whatever else stands under the name (a link, a pipe, a folder) is not
    // replaced either: the rename never takes a name that is there.
    const QByteArray source = QFile::encodeName(de);
    const QByteArray cible = QFile::encodeName(ResolvePathForWrite(vers));
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system that cannot say: a name looked at just before.
    return ExamineCompagnon(QFile::decodeName(cible)).Nature == TNatureCompagnon::Absent &&
           ::rename(source.constData(), cible.constData()) == 0;
}

// The side files of one question as they stand on disk, with their codes.
std::vector<std::pair<QString, int>> FichiersQuestion(const QString& Base, qint32 NoQuestion)
{
    std::vector<std::pair<QString, int>> fichiers;
    const QString dossier = ResolveExistingPath(QFileInfo(Base).path());
    if (dossier.isEmpty())
        return fichiers;
    const QString nom = QFileInfo(NomFichierAnnexe(Base, NoQuestion, 0)).fileName();
    const QRegularExpression forme(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(nom.left(nom.size() - 3)) +
                                            QStringLiteral("(\\d{3})")),
        QRegularExpression::CaseInsensitiveOption);
    const QStringList noms = QDir(dossier).entryList(QDir::Files, QDir::Name);
    for (const QString& n : noms)
        if (const QRegularExpressionMatch m = forme.match(n); m.hasMatch())
            fichiers.emplace_back(QDir(dossier).filePath(n), m.captured(1).toInt());
    return fichiers;
}

} // namespace

QString NomFichierAnnexe(const QString& Base, qint32 NoQuestion, int Rang)
{
    return Base + QStringLiteral("%1").arg(NoQuestion, 4, 10, QLatin1Char('0')) + QStringLiteral(".P") +
           QStringLiteral("%1").arg(Rang, 3, 10, QLatin1Char('0'));
}

QStringList DeplaceFichiersAnnexes(const std::vector<TDeplacementFichiersQuestion>& Deplacements, bool Copie)
{
    QStringList nonCopies;
    std::vector<TFichierAnnexeEnCours> fichiers;
    for (const TDeplacementFichiersQuestion& d : Deplacements) {
        const QString base = d.BaseNouvelle.isEmpty() ? d.Base : d.BaseNouvelle;
        if ((d.Ancien == d.Nouveau && base == d.Base) || d.Base.isEmpty())
            continue;
        for (const auto& [trouve, rang] : FichiersQuestion(d.Base, d.Ancien)) {
            if (Copie) {
                // The copy is a new file under the study's new name: a name
                // already taken there (a list of its own, a link) is left as
                // it is.
                if (d.Nouveau > 0) {
                    const QString cible = ResolvePathForWrite(NomFichierAnnexe(base, d.Nouveau, rang));
                    const QString nomCible = QFileInfo(cible).fileName();
                    QByteArray octets;
                    TEtatCompagnon etat;
                    QString raison;
                    if (const TEtatCompagnon la = ExamineCompagnon(cible);
                        la.Nature != TNatureCompagnon::Absent)
                        nonCopies << (la.Accepte()
                                          ? QStringLiteral("%1 : un fichier de ce nom est déjà là et "
                                                           "n'est pas remplacé")
                                                .arg(nomCible)
                                          : TexteRefusCompagnon(cible, la));
                    else if (!LitCompagnon(trouve, octets, 64 * 1024 * 1024, &etat))
                        nonCopies << (etat.Refuse() ? TexteRefusCompagnon(trouve, etat)
                                                    : QStringLiteral("%1 : %2").arg(
                                                          QFileInfo(trouve).fileName(), etat.Raison()));
                    else if (!RemplaceCompagnon(cible, octets, &raison))
                        nonCopies << raison;
                }
                continue;
            }
            const QString cible = d.Nouveau > 0 ? NomFichierAnnexe(base, d.Nouveau, rang)
                                                : trouve + QStringLiteral(".~supprime");
            fichiers.push_back({trouve, QString(), cible, QString()});
        }
    }
    for (TFichierAnnexeEnCours& f : fichiers) {
        const QString temporaire = f.Origine + QStringLiteral(".~deplacement");
        if (RenommeFichierAnnexe(f.Origine, temporaire))
            f.Temporaire = temporaire;
        else
            f.Raison = PourquoiPasRenomme(temporaire, errno);
    }
    for (TFichierAnnexeEnCours& f : fichiers) {
        if (f.Temporaire.isEmpty())
            continue;
        if (RenommeFichierAnnexe(f.Temporaire, f.Cible)) {
            f.Temporaire.clear();
            f.Origine.clear();
        } else {
            f.Raison = PourquoiPasRenomme(f.Cible, errno);
        }
    }
    // Files that could not reach their new name go back to their old one
    // when it is still free, else keep the temporary name: never lost. A
    // list left behind would be read by whichever question now has its old
    // number: the designer is told which file, why, and what to do.
    QStringList restees;
    for (const TFichierAnnexeEnCours& f : fichiers) {
        if (f.Origine.isEmpty())
            continue;
        QString ici = f.Origine;
        if (!f.Temporaire.isEmpty() && !RenommeFichierAnnexe(f.Temporaire, f.Origine))
            ici = f.Temporaire;
        const QString nom = QFileInfo(ici).fileName();
        const QString cible = QFileInfo(f.Cible).fileName();
        if (f.Cible.endsWith(QStringLiteral(".~supprime")))
            restees << QStringLiteral("%1, liste d'une question supprimée, n'a pas été mis de côté : %2. Une "
                                      "question qui prendra son numéro lirait cette liste : supprimez %1 ou "
                                      "renommez-le en %3.")
                           .arg(nom, f.Raison, cible);
        else
            restees << QStringLiteral(
                           "%1 n'a pas suivi sa question : %2. La question qui a pris son ancien "
                           "numéro lirait cette liste : libérez le nom %3, puis renommez %1 en %3.")
                           .arg(nom, f.Raison, cible);
    }
    return Copie ? nonCopies : restees;
}

void DeplaceFichiersAnnexesEtDit(const std::vector<TDeplacementFichiersQuestion>& Deplacements)
{
    const QStringList restees = DeplaceFichiersAnnexes(Deplacements);
    if (!restees.isEmpty())
        ShowMessageBox(
            QStringLiteral("Ces listes de réponses n'ont pas suivi leur question renumérotée :\n%1")
                .arg(restees.join(QLatin1Char('\n'))),
            QStringLiteral("Attention"), MB_OK | MB_ICONWARNING);
}
