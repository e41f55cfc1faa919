#include "entry/options/pointreprise.h"

#include "entry/options/toptiondocvultar.h"
#include "platform/tfilestream.h"
#include "platform/tinifile.h"
#include "platform/tmemorystream.h"
#include "platform/winpath.h"
#include "survey/document/tldvnode.h"

namespace {

const QString SSectionReprise = QStringLiteral("SAI");
const QString SCleIndividuReprise = QStringLiteral("INDIV");
const QString SCleQuestionReprise = QStringLiteral("QUESTREP");

QString FichierPre(const QString& FichierDonnees)
{
    return ChangeFileExt(FichierDonnees, QStringLiteral(".pre"));
}

} // namespace

void TPointReprise::Lit(const TOptionDocVultar* Options, const QString& FichierDocument,
                        const QString& FichierDonnees)
{
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    FDocumentGarde = false;
    FFichierDocument = FichierDocument;
    FFichierDonnees = FichierDonnees;
    if (Options != nullptr && Options->IndividuRepris > 0 && !FichierDocument.isEmpty()) {
        FSource = TSource::Document;
        FIndividu = Options->IndividuRepris;
        FQuestion = Options->QuestionRepris;
        return;
    }
    try {
        const TIniFile pre(FichierPre(FichierDonnees));
        const qint32 individu = pre.ReadInteger(SSectionReprise, SCleIndividuReprise, -1);
        if (individu > 0) {
            FSource = TSource::Pre;
            FIndividu = individu;
            FQuestion = pre.ReadInteger(SSectionReprise, SCleQuestionReprise, -1);
        }
    } catch (const std::exception&) {
    }
}

bool TPointReprise::Efface()
{
    bool fait = true;
    if (FSource == TSource::Document || FDocumentGarde)
        fait = EffaceDocument(FFichierDocument);
    if (FSource == TSource::Pre)
        EcritPre(FFichierDonnees, -1, -1);
    // A document that kept its point still stands before the ".pre" file:
    // a later point is tried there again.
    FDocumentGarde = !fait;
    FSource = TSource::Aucune;
    FIndividu = -1;
    FQuestion = -1;
    return fait;
}

bool TPointReprise::Ecrit(qint32 Question, qint32 Individu)
{
    bool fait = true;
    if (FSource == TSource::Document || FDocumentGarde)
        fait = EffaceDocument(FFichierDocument);
    FDocumentGarde = !fait;
    EcritPre(FFichierDonnees, Question, Individu);
    FSource = Individu > 0 ? TSource::Pre : TSource::Aucune;
    FIndividu = Individu;
    FQuestion = Question;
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

void TPointReprise::EcritPre(const QString& FichierDonnees, qint32 Question, qint32 Individu)
{
    // Failing to write it only loses the offer to resume. A file that
    // already says so is not saved again: each save syncs the file and its
    // folder to the disk.
    try {
        TIniFile pre(FichierPre(FichierDonnees));
        if (pre.ReadString(SSectionReprise, SCleQuestionReprise, QString()) == QString::number(Question) &&
            pre.ReadString(SSectionReprise, SCleIndividuReprise, QString()) == QString::number(Individu))
            return;
        pre.BeginUpdate();
        pre.WriteInteger(SSectionReprise, SCleQuestionReprise, Question);
        pre.WriteInteger(SSectionReprise, SCleIndividuReprise, Individu);
        pre.EndUpdate();
    } catch (const std::exception&) {
    }
}
