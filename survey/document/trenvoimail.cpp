/*
 * Stores the mail re-send settings and moves them to and from a stream. Each re-send keeps its
 * conditions as question lines, and the answers of a line sit in a string list attached to that
 * line. The fields are written in one fixed order without tags, so the reader depends on that
 * order and stops filling fields once the bytes run out. The list puts a versioned block around
 * one sub-block per re-send, so a short re-send cannot take bytes from the next.
 */
#include "survey/document/trenvoimail.h"

#include "base/streamframing.h"
#include "base/streamio.h"
#include "platform/tmemorystream.h"

namespace {

// The only format of the list.
constexpr double VersionListe = 1.0;

} // namespace

// With true, FQuestions owns the objects attached to its lines, so an answer list is freed with
// its question.
TRenvoiMail::TRenvoiMail() : FQuestions(true)
{
    Clear();
}

void TRenvoiMail::Clear()
{
    IsAllMail = true;
    Adresse.clear();
    FFichiers.Clear();
    FQuestions.Clear();
    ChampEmailQuestion = -1;
    AccuseMessage.clear();
}

int TRenvoiMail::AddQuestion(const QString& Value)
{
    return FQuestions.AddObject(Value, new TStringList());
}

int TRenvoiMail::AddReponse(int Index, const QString& Value)
{
    return Reponses(Index).Add(Value);
}

TStringList& TRenvoiMail::Reponses(int Index) const
{
    // The cast holds because AddQuestion, the one place that adds a line, attaches a TStringList
    // to it. Index must be an existing question.
    return *static_cast<TStringList*>(FQuestions.Objects(Index));
}

QString TRenvoiMail::GetChaineCondition(int Index) const
{
    const TStringList& reponses = Reponses(Index);
    // The two texts go to a single arg call, which replaces both markers in one pass: a "%2"
    // inside the question text stays as it is.
    return QStringLiteral("Si Q%1 R%2")
        .arg(FQuestions[Index], reponses.Count() > 0 ? reponses[0] : QString());
}

void TRenvoiMail::Assign(const TRenvoiMail& RM)
{
    // Without this test, clearing FQuestions below would empty the source before it is read.
    if (&RM == this)
        return;
    Formulaire = RM.Formulaire;
    AccuseDeReception = RM.AccuseDeReception;
    IsAllMail = RM.IsAllMail;
    Adresse = RM.Adresse;
    Duree = RM.Duree;
    FFichiers.Assign(RM.FFichiers);
    FQuestions.Clear();
    for (int i = 0; i < RM.CountQuestions(); ++i) {
        const int q = AddQuestion(RM.Questions(i));
        // The answers are copied into the new line's own list; sharing the attached list would
        // give it two owners.
        Reponses(q).Assign(RM.Reponses(i));
    }
    AccuseMessage = RM.AccuseMessage;
    ChampEmailQuestion = RM.ChampEmailQuestion;
}

void TRenvoiMail::LoadFromStream(TStream& Flx)
{
    Clear();
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, Adresse);
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, Formulaire);
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, AccuseDeReception);
    if (!Flx.AtEnd())
        IsAllMail = StreamReadBool(Flx);
    if (!Flx.AtEnd())
        Duree = StreamReadDouble(Flx);
    // Counts are only bounds: each item is read while bytes remain.
    if (!Flx.AtEnd()) {
        const qint32 questions = StreamReadInt32(Flx);
        for (qint32 q = 0; q < questions && !Flx.AtEnd(); ++q) {
            QString ligne;
            StreamReadAnsiStr(Flx, ligne);
            const int index = AddQuestion(ligne);
            // A stream that ends just after a question's text leaves that question in place with
            // no answers.
            if (Flx.AtEnd())
                break;
            const qint32 reponses = StreamReadInt32(Flx);
            for (qint32 r = 0; r < reponses && !Flx.AtEnd(); ++r) {
                QString reponse;
                StreamReadAnsiStr(Flx, reponse);
                AddReponse(index, reponse);
            }
        }
    }
    if (!Flx.AtEnd()) {
        const qint32 fichiers = StreamReadInt32(Flx);
        for (qint32 f = 0; f < fichiers && !Flx.AtEnd(); ++f) {
            QString fichier;
            StreamReadAnsiStr(Flx, fichier);
            AddFichier(fichier);
        }
    }
    if (!Flx.AtEnd())
        ChampEmailQuestion = StreamReadInt32(Flx);
    if (!Flx.AtEnd())
        StreamReadAnsiStr(Flx, AccuseMessage);
}

void TRenvoiMail::SaveToStream(TStream& Flx) const
{
    StreamWriteAnsiStr(Flx, Adresse);
    StreamWriteAnsiStr(Flx, Formulaire);
    StreamWriteAnsiStr(Flx, AccuseDeReception);
    StreamWriteBool(Flx, IsAllMail);
    StreamWriteDouble(Flx, Duree);
    StreamWriteInt32(Flx, CountQuestions());
    for (int q = 0; q < CountQuestions(); ++q) {
        StreamWriteAnsiStr(Flx, Questions(q));
        const TStringList& reponses = Reponses(q);
        StreamWriteInt32(Flx, reponses.Count());
        for (int r = 0; r < reponses.Count(); ++r)
            StreamWriteAnsiStr(Flx, reponses[r]);
    }
    StreamWriteInt32(Flx, CountFichiers());
    for (int f = 0; f < CountFichiers(); ++f)
        StreamWriteAnsiStr(Flx, Fichiers(f));
    StreamWriteInt32(Flx, ChampEmailQuestion);
    StreamWriteAnsiStr(Flx, AccuseMessage);
}

void TLRenvoiMail::Assign(const TLRenvoiMail& LRM)
{
    // Assigning a list to itself would append to the list being walked.
    if (&LRM == this)
        return;
    for (const auto& source : LRM) {
        auto copie = std::make_unique<TRenvoiMail>();
        copie->Assign(*source);
        Add(std::move(copie));
    }
}

void TLRenvoiMail::LoadFromStream(TStream& Flx)
{
    Clear();
    if (Flx.AtEnd())
        return;
    TMemoryStream bloc;
    ReadSubBlock(Flx, bloc);
    // An empty block passes the version test and is then stopped by the AtEnd test, so it also
    // gives an empty list. The exact comparison is reliable because 1.0 has an exact double value.
    const double version = !bloc.AtEnd() ? StreamReadDouble(bloc) : VersionListe;
    if (version != VersionListe || bloc.AtEnd())
        return;
    const qint32 nombre = StreamReadInt32(bloc);
    for (qint32 i = 0; i < nombre && !bloc.AtEnd(); ++i) {
        TMemoryStream entree;
        ReadSubBlock(bloc, entree);
        auto renvoi = std::make_unique<TRenvoiMail>();
        renvoi->LoadFromStream(entree);
        Add(std::move(renvoi));
    }
}

void TLRenvoiMail::SaveToStream(TStream& Flx) const
{
    // Entries are gathered in memory and leave as one block, which LoadFromStream takes back with
    // a single ReadSubBlock.
    TMemoryStream bloc;
    StreamWriteDouble(bloc, VersionListe);
    StreamWriteInt32(bloc, Count());
    for (const auto& renvoi : *this) {
        TMemoryStream entree;
        renvoi->SaveToStream(entree);
        WriteSubBlock(bloc, entree);
    }
    WriteSubBlock(Flx, bloc);
}
