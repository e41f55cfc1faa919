#include "entry/options/pointreprise.h"

#include "entry/options/toptiondocvultar.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

#include <QStringList>

namespace {

const QString SSectionReprise = QStringLiteral("SAI");
const QString SCleIndividuReprise = QStringLiteral("INDIV");
const QString SCleQuestionReprise = QStringLiteral("QUESTREP");
// Beside the pair older programs read: the data file the point was left
// for, and a document's point this program dealt with but could not clear.
const QString SCleFichierReprise = QStringLiteral("FICHREP");
const QString SCleDocumentTraite = QStringLiteral("REPFAITE");
// The study's data files share the ".pre" file, where "SAI" holds the latest
// point only: another file's point it held is kept here, under that file's
// name ("individu;question"), and older programs never see it.
const QString SSectionPoints = QStringLiteral("REPRISES");

QString FichierPre(const QString& FichierDonnees)
{
    return ChangeFileExt(FichierDonnees, QStringLiteral(".pre"));
}

QString PointDocument(const TOptionDocVultar& Options)
{
    return QStringLiteral("%1;%2;%3")
        .arg(Options.IndividuRepris)
        .arg(Options.QuestionRepris)
        .arg(Options.FichierRepris);
}

bool MemeFichierDonnees(const QString& a, const QString& b)
{
    return ExtractFileName(a).compare(ExtractFileName(b), Qt::CaseInsensitive) == 0;
}

// The point kept for a data file in "REPRISES": false for none.
bool LitPointRange(const TIniFile& Pre, const QString& FichierDonnees, qint32& Individu, qint32& Question)
{
    const QStringList valeur =
        Pre.ReadString(SSectionPoints, ExtractFileName(FichierDonnees), QString()).split(u';');
    bool ok1 = false, ok2 = false;
    if (valeur.size() != 2)
        return false;
    Individu = valeur[0].trimmed().toInt(&ok1);
    Question = valeur[1].trimmed().toInt(&ok2);
    return ok1 && ok2 && Individu > 0;
}

// The data file the point of section "SAI" names, empty when it names none
// or holds no point.
QString FichierDuPointPre(const TIniFile& Pre)
{
    const qint32 individu = Pre.ReadInteger(SSectionReprise, SCleIndividuReprise, -1);
    if (individu <= 0)
        return QString();
    return TPointReprise::FichierReprisNomme(Pre.ReadString(SSectionReprise, SCleFichierReprise, QString()),
                                             individu,
                                             Pre.ReadInteger(SSectionReprise, SCleQuestionReprise, -1));
}

void DeleteKeyExistante(TIniFile& Pre, const QString& Section, const QString& Cle)
{
    if (Pre.ValueExists(Section, Cle))
        Pre.DeleteKey(Section, Cle);
}

} // namespace

QString TPointReprise::NommeFichierRepris(qint32 Individu, qint32 Question, const QString& FichierDonnees)
{
    return QStringLiteral("%1;%2;%3").arg(Individu).arg(Question).arg(ExtractFileName(FichierDonnees));
}

QString TPointReprise::FichierReprisNomme(const QString& Valeur, qint32 Individu, qint32 Question)
{
    // Written with the pair it names: an older program that changes the
    // pair leaves this value behind, which then names nothing.
    const qsizetype premier = Valeur.indexOf(u';');
    const qsizetype second = premier < 0 ? -1 : Valeur.indexOf(u';', premier + 1);
    if (second < 0)
        return QString();
    bool ok1 = false, ok2 = false;
    const qint32 individu = Valeur.left(premier).trimmed().toInt(&ok1);
    const qint32 question = Valeur.mid(premier + 1, second - premier - 1).trimmed().toInt(&ok2);
    if (!ok1 || !ok2 || individu != Individu || question != Question)
        return QString();
    return Valeur.mid(second + 1).trimmed();
}

void TPointReprise::Lit(const TOptionDocVultar* Options, const QString& FichierDocument,
                        const QString& FichierDonnees)
{
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FNomme = false;
    FDocumentGarde = false;
    FDocumentLu.clear();
    FFichierDocument = FichierDocument;
    FFichierDonnees = FichierDonnees;
    if (Options != nullptr && Options->IndividuRepris > 0 && !FichierDocument.isEmpty()) {
        const QString lu = PointDocument(*Options);
        QString traite;
        try {
            traite = TIniFile(FichierPre(FichierDonnees))
                         .ReadString(SSectionReprise, SCleDocumentTraite, QString());
        } catch (const std::exception&) {
        }
        if (traite == lu) {
            // Dealt with once already (its respondent stored, or its resume
            // refused) when the document could not be cleared: it is cleared
            // now when it can, and never offered again.
            if (EffaceDocument(FichierDocument)) {
                try {
                    TIniFile(FichierPre(FichierDonnees)).DeleteKey(SSectionReprise, SCleDocumentTraite);
                } catch (const std::exception&) {
                }
            }
        } else {
            const QString nomme =
                FichierReprisNomme(Options->FichierRepris, Options->IndividuRepris, Options->QuestionRepris);
            // Another data file's point is left for it: the ".pre" file may
            // hold this file's.
            if (nomme.isEmpty() || MemeFichierDonnees(nomme, FichierDonnees)) {
                FSource = TSource::Document;
                FIndividu = Options->IndividuRepris;
                FQuestion = Options->QuestionRepris;
                FNomme = !nomme.isEmpty();
                FDocumentLu = lu;
                return;
            }
        }
    }
    try {
        const TIniFile pre(FichierPre(FichierDonnees));
        const qint32 individu = pre.ReadInteger(SSectionReprise, SCleIndividuReprise, -1);
        const qint32 question = pre.ReadInteger(SSectionReprise, SCleQuestionReprise, -1);
        const QString nomme = FichierDuPointPre(pre);
        qint32 rangeIndividu = -1, rangeQuestion = -1;
        if (individu > 0 && MemeFichierDonnees(nomme, FichierDonnees)) {
            FIndividu = individu;
            FQuestion = question;
            FNomme = true;
        } else if (LitPointRange(pre, FichierDonnees, rangeIndividu, rangeQuestion)) {
            // Named for this file: before a point that names none.
            FIndividu = rangeIndividu;
            FQuestion = rangeQuestion;
            FNomme = true;
        } else if (individu > 0 && nomme.isEmpty()) {
            FIndividu = individu;
            FQuestion = question;
        }
        if (FIndividu > 0)
            FSource = TSource::Pre;
    } catch (const std::exception&) {
    }
}

bool TPointReprise::NoteDocument()
{
    if (FDocumentLu.isEmpty())
        return false;
    try {
        TIniFile(FichierPre(FFichierDonnees)).WriteString(SSectionReprise, SCleDocumentTraite, FDocumentLu);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void TPointReprise::ChangeFichierDonnees(const QString& FichierDonnees)
{
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FNomme = false;
    FFichierDonnees = FichierDonnees;
}

TPointReprise::TEffacement TPointReprise::Efface()
{
    TEffacement fait = TEffacement::Efface;
    if (FSource == TSource::Document || FDocumentGarde) {
        if (!EffaceDocument(FFichierDocument))
            fait = NoteDocument() ? TEffacement::Note : TEffacement::Garde;
        // A document that kept its point still stands before the ".pre"
        // file: a later point is tried there again.
        FDocumentGarde = fait == TEffacement::Garde;
    }
    if (FSource == TSource::Pre && !EffacePre(FFichierDonnees, !FNomme))
        fait = TEffacement::Garde;
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FNomme = false;
    return fait;
}

bool TPointReprise::Ecrit(qint32 Question, qint32 Individu)
{
    bool fait = true;
    if (FSource == TSource::Document || FDocumentGarde)
        fait = EffaceDocument(FFichierDocument) || NoteDocument();
    FDocumentGarde = !fait;
    if (Individu > 0)
        EcritPre(FFichierDonnees, Question, Individu, !(FSource == TSource::Pre && !FNomme));
    else
        EffacePre(FFichierDonnees, FSource == TSource::Pre && !FNomme);
    FSource = Individu > 0 ? TSource::Pre : TSource::Aucune;
    FIndividu = Individu;
    FQuestion = Question;
    FNomme = Individu > 0;
    return fait;
}

bool TPointReprise::EffaceDocument(const QString& FichierDocument)
{
    try {
        const QString chemin = ResolveExistingPath(FichierDocument);
        if (chemin.isEmpty())
            return false;
        QByteArray original;
        {
            TFileStream fichier(chemin, TFileStream::fmOpenRead);
            original.resize(qsizetype(fichier.Size()));
            fichier.ReadBuffer(original.data(), original.size());
        }
        TLDVNode document;
        if (!document.LoadFromFile(chemin, false, true))
            return false;
        auto* options = dynamic_cast<TOptionDocVultar*>(document.ParametresVultar());
        if (options == nullptr)
            return false;
        if (options->IndividuRepris == -1 && options->QuestionRepris == -1)
            return true;
        // The document written as read and with its point cleared: only the
        // bytes where these two differ are the point's. They go into the
        // file as it is, the rest of it kept byte for byte; that the file
        // ends as the rewritten document does from there proves they are
        // at their place, otherwise the file is left as it is.
        // A first writing settles what a document read from another file
        // name sets as it is first written (its internal name).
        TMemoryStream premier;
        TMemoryStream avant;
        if (!document.SaveToStream(premier) || !document.SaveToStream(avant))
            return false;
        options->IndividuRepris = -1;
        options->QuestionRepris = -1;
        TMemoryStream apres;
        if (!document.SaveToStream(apres) || apres.Size() != avant.Size())
            return false;
        const QByteArray& lu = avant.Data();
        const QByteArray& efface = apres.Data();
        qsizetype debut = 0;
        while (debut < lu.size() && lu[debut] == efface[debut])
            ++debut;
        if (debut == lu.size())
            return true;
        const qsizetype fin = lu.size() - debut;
        if (original.size() < fin || original.right(fin) != lu.right(fin))
            return false;
        TFileStream::SaveBytesToFile(chemin, original.left(original.size() - fin) + efface.right(fin));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TPointReprise::EcritPre(const QString& FichierDonnees, qint32 Question, qint32 Individu,
                             bool GardeSansNom)
{
    if (Individu <= 0)
        return EffacePre(FichierDonnees, !GardeSansNom);
    // Under one lock from the reading to the writing: the point of another
    // file moved aside is the one the file holds now. A file that already
    // says so is not saved again: each save syncs the file and its folder
    // to the disk.
    try {
        TIniFile pre(FichierPre(FichierDonnees));
        pre.BeginUpdate();
        const QString nomme = NommeFichierRepris(Individu, Question, FichierDonnees);
        const QString autre = FichierDuPointPre(pre);
        if (GardeSansNom && autre.isEmpty() &&
            pre.ReadString(SSectionReprise, SCleIndividuReprise, QString()).trimmed().toInt() > 0) {
            // An older program's point this file did not take up may be
            // another file's: it stays where older programs read it, and
            // this file's point goes under its name, read before it.
            const QString valeur = QStringLiteral("%1;%2").arg(Individu).arg(Question);
            if (pre.ReadString(SSectionPoints, ExtractFileName(FichierDonnees), QString()) != valeur)
                pre.WriteString(SSectionPoints, ExtractFileName(FichierDonnees), valeur);
            pre.EndUpdate();
            return true;
        }
        if (!autre.isEmpty() && !MemeFichierDonnees(autre, FichierDonnees))
            pre.WriteString(SSectionPoints, autre,
                            QStringLiteral("%1;%2").arg(
                                pre.ReadString(SSectionReprise, SCleIndividuReprise, QString()).trimmed(),
                                pre.ReadString(SSectionReprise, SCleQuestionReprise, QString()).trimmed()));
        DeleteKeyExistante(pre, SSectionPoints, ExtractFileName(FichierDonnees));
        if (pre.ReadString(SSectionReprise, SCleQuestionReprise, QString()) != QString::number(Question))
            pre.WriteInteger(SSectionReprise, SCleQuestionReprise, Question);
        if (pre.ReadString(SSectionReprise, SCleIndividuReprise, QString()) != QString::number(Individu))
            pre.WriteInteger(SSectionReprise, SCleIndividuReprise, Individu);
        if (pre.ReadString(SSectionReprise, SCleFichierReprise, QString()) != nomme)
            pre.WriteString(SSectionReprise, SCleFichierReprise, nomme);
        pre.EndUpdate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool TPointReprise::EffacePre(const QString& FichierDonnees, bool SansNom)
{
    try {
        TIniFile pre(FichierPre(FichierDonnees));
        pre.BeginUpdate();
        DeleteKeyExistante(pre, SSectionPoints, ExtractFileName(FichierDonnees));
        const QString nomme = FichierDuPointPre(pre);
        // The latest point is another file's when it names one: it stays.
        if (nomme.isEmpty() ? SansNom : MemeFichierDonnees(nomme, FichierDonnees)) {
            if (pre.ReadString(SSectionReprise, SCleQuestionReprise, QString()) != QStringLiteral("-1"))
                pre.WriteInteger(SSectionReprise, SCleQuestionReprise, -1);
            if (pre.ReadString(SSectionReprise, SCleIndividuReprise, QString()) != QStringLiteral("-1"))
                pre.WriteInteger(SSectionReprise, SCleIndividuReprise, -1);
            DeleteKeyExistante(pre, SSectionReprise, SCleFichierReprise);
        }
        pre.EndUpdate();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
