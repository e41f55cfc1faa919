// The definition block of the stream layout.
#include "base/streamframing.h"
#include "questionnaire/tvultarquestion.h"

#include "base/streamio.h"
#include "platform/exception.h"
#include "platform/tmemorystream.h"
#include "questionnaire/questiontext.h"

namespace {
// A count read from a block, bounded by the bytes left: each item takes at
// least `minOctets` bytes, so a damaged count cannot ask for more.
qint32 LireCompte(TStream& flx, qint64 minOctets)
{
    const qint32 n = StreamReadInt32(flx);
    // The product is taken in 64 bits so that a huge count cannot wrap round and pass. With 40
    // bytes left and items of 8, a count of 5 is accepted and 6 throws.
    if (n < 0 || qint64(n) * minOctets > flx.Remaining())
        throw EReadError(SReadError);
    return n;
}

void EcrireLignes(TStream& flx, const TStringList& lignes)
{
    StreamWriteInt32(flx, lignes.Count());
    for (int i = 0; i < lignes.Count(); ++i)
        StreamWriteUnicodeStr(flx, lignes.Strings(i));
}

// The list is cleared before the count is checked, so a rejected count leaves it empty and not
// holding old lines.
void LireLignes(TStream& flx, TStringList& lignes)
{
    lignes.Clear();
    const qint32 n = LireCompte(flx, 4);
    for (qint32 i = 0; i < n; ++i) {
        QString s;
        StreamReadUnicodeStr(flx, s);
        lignes.Add(s);
    }
}

// Each path takes five bytes, a 32-bit number and one byte. That is the minimum LireChemins hands
// to LireCompte, so a wider entry means changing both.
void EcrireChemins(TStream& flx, const std::vector<Tchemine>& chemins)
{
    StreamWriteInt32(flx, qint32(chemins.size()));
    for (const Tchemine& c : chemins) {
        StreamWriteInt32(flx, c.ou);
        StreamWriteByte(flx, c.Com);
    }
}

std::vector<Tchemine> LireChemins(TStream& flx)
{
    std::vector<Tchemine> chemins;
    const qint32 n = LireCompte(flx, 5);
    // Reserving is reasonable here only because LireCompte has already limited the count to what
    // the stream can hold.
    chemins.reserve(size_t(n));
    for (qint32 i = 0; i < n; ++i) {
        Tchemine c;
        c.ou = quint16(StreamReadInt32(flx));
        c.Com = StreamReadByte(flx);
        chemins.push_back(c);
    }
    return chemins;
}

// Versions below 2 store these texts as ANSI, later ones as UTF-8. Writing goes by FVersionQ,
// which Create sets to 4, while reading goes by FVersQLu, the version found in the block.
void EcrireTexteDek(TStream& flx, const QString& text, qint32 versionQ)
{
    if (versionQ < 2)
        StreamWriteAnsiStr(flx, text);
    else
        StreamWriteUtf8Str(flx, text);
}

QString LireTexteDek(TStream& flx, qint32 versionQ)
{
    if (versionQ < 2) {
        QString s;
        StreamReadAnsiStr(flx, s);
        return s;
    }
    return LireUtf8OuAnsi(flx);
}

QString LireUnicode(TStream& flx)
{
    QString s;
    StreamReadUnicodeStr(flx, s);
    return s;
}

QString LireAnsi(TStream& flx)
{
    QString s;
    StreamReadAnsiStr(flx, s);
    return s;
}
} // namespace

// Moves to the end of a block, or to the end of the stream if the declared length runs past it: an
// end of 120 in a stream of 100 bytes gives 100.
void TVultarQuestion::PositionneFinBloc(TStream& Flx, qint64 fin)
{
    Flx.SetPosition(fin < Flx.Size() ? fin : Flx.Size());
}

// A zero length is a complete block: SauterBloc and LireBlocClasse read it and stay just after it.
void TVultarQuestion::EcrireBlocVide(TStream& Flx)
{
    StreamWriteInt32(Flx, 0);
}

void TVultarQuestion::SauterBloc(TStream& Flx)
{
    const qint32 n = StreamReadInt32(Flx);
    // The position is taken after the length has been read, so the length counts the body alone.
    if (n > 0)
        PositionneFinBloc(Flx, Flx.Position() + n);
}

// Runs a read and turns an Exception into a reported error. Fields read before the failure keep
// their new values and the stream stays where the read stopped, so callers must reposition it
// themselves.
void TVultarQuestion::LectureTolerante(const std::function<void()>& lecture)
{
    try {
        lecture();
    } catch (const Exception& e) {
        SignaleErreur(QStringLiteral("Exception (%1) : %2").arg(e.ClassName(), e.Message()));
    }
}

void TVultarQuestion::LireBlocClasse(TStream& Flx, const std::function<void()>& lecture)
{
    const qint32 L = StreamReadInt32(Flx);
    if (L <= 0)
        return;
    // Remembering the start lets the method end at P + L whether the read failed, stopped early or
    // left bytes it did not know. The next block is then found in each case.
    const qint64 P = Flx.Position();
    LectureTolerante(lecture);
    PositionneFinBloc(Flx, P + L);
}

// The body is built in memory first because its length has to precede it. The type code comes
// before that length, and LoadFromStream begins at the length, so the caller must have consumed
// the type code already.
void TVultarQuestion::SaveToStream(TStream& Flx)
{
    TMemoryStream bloc;
    StreamWriteInt32(bloc, FVersionQ);
    EcrireDefinition(bloc);
    StreamWriteInt32(Flx, TypeQuestion);
    StreamWriteInt32(Flx, qint32(bloc.Size()));
    Flx.WriteBuffer(bloc.Memory(), bloc.Size());
}

void TVultarQuestion::LoadFromStream(TStream& Flx)
{
    FEnChargement = true;
    const qint32 n = StreamReadInt32(Flx);
    // The four bytes of the length belong to the stream too, so a genuine body is always shorter
    // than the whole. Any other length leaves the definition untouched.
    if (n > 0 && n < Flx.Size()) {
        const qint64 p = Flx.Position();
        LectureTolerante([&] {
            // The version must be known before LireDefinition runs, as it selects the encoding of
            // the Dek texts.
            FVersQLu = StreamReadInt32(Flx);
            LireDefinition(Flx);
        });
        PositionneFinBloc(Flx, p + n);
    }
    FEnChargement = false;
}

// Writes the fields in the order LireDefinition reads them, as a sub-block inside the one
// SaveToStream makes. A new field belongs at the end, where the reader can test whether it is
// present.
void TVultarQuestion::EcrireDefinition(TStream& Flx)
{
    TMemoryStream b;
    // Stored texts are written as they are, constant references included:
    // replacing them here would lose the references in the saved file.
    StreamWriteUnicodeStr(b, JoindreLignes((LibCourt ? ftitc : FTitre).ToQStringList()));
    StreamWriteInt32(b, NumeroUnique);
    EcrireTexteDek(b, Dek1, FVersionQ);
    EcrireTexteDek(b, Dek2, FVersionQ);
    StreamWriteByte(b, Dekn1);
    EcrireTexteDek(b, Dek3, FVersionQ);
    EcrireTexteDek(b, Dek4, FVersionQ);
    StreamWriteByte(b, Dekn2);
    StreamWriteAnsiStr(b, LookUpTable);
    StreamWriteInt32(b, lookUpFrom);
    StreamWriteInt32(b, LookUpTo);
    StreamWriteAnsiStr(b, Image);
    StreamWriteUnicodeStr(b, FInfSt);
    EcrireChemins(b, ChemineQ);
    StreamWriteAnsiStr(b, QueScore);
    StreamWriteAnsiStr(b, ImageLocal);
    StreamWriteUnicodeStr(b, JoindreLignes(FenAide.ToQStringList()));
    StreamWriteByte(b, TypeTableau);
    if (TypeTableau == 1)
        EcrireLignes(b, FTableau);
    StreamWriteByte(b, TypeTheme);
    if (TypeTheme == 1)
        EcrireLignes(b, FTheme);
    EcrireLignes(b, LibCourt ? frepc : FReponses);
    // Paths, scores and dekDiv each carry their own count here, so they need not be as long as the
    // answer list, unlike in the old layout.
    StreamWriteInt32(b, qint32(ChemineR.size()));
    for (const auto& liste : ChemineR)
        EcrireChemins(b, liste);
    StreamWriteInt32(b, FLesScores.Count());
    for (double s : FLesScores)
        StreamWriteDouble(b, s);
    StreamWriteInt32(b, qint32(dekDiv.size()));
    for (const TDekdiv& d : dekDiv)
        d.SaveToStream(b, FVersionQ);
    const QString correction = TrimCtl(FCorrection);
    StreamWriteInt32(b, qint32(correction.size()));
    StreamWriteUnicodeStr(b, correction);
    StreamWriteUnicodeStr(b, JoindreLignes(TitreRich.ToQStringList()));
    StreamWriteInt32(b, FStatut);
    StreamWriteGUID(b, GetIdQuestion());
    StreamWriteUInt32(b, GetTailleQuestion());
    EcrireMetaEtTags(b);
    WriteSubBlock(Flx, b);
}

// Reads the sub-block made by EcrireDefinition. A length of zero or less leaves the stored fields
// alone, apart from fTailleQuestion.
void TVultarQuestion::LireDefinition(TStream& Flx)
{
    fTailleQuestion = 0;
    const qint32 taille = StreamReadInt32(Flx);
    if (taille <= 0)
        return;
    const qint64 debut = Flx.Position();
    const qint64 fin = debut + taille;
    {
        const QString titre = LireUnicode(Flx);
        FTitre.SetText(titre);
        NumeroUnique = StreamReadInt32(Flx);
        Dek1 = LireTexteDek(Flx, FVersQLu);
        Dek2 = LireTexteDek(Flx, FVersQLu);
        Dekn1 = StreamReadByte(Flx);
        Dek3 = LireTexteDek(Flx, FVersQLu);
        Dek4 = LireTexteDek(Flx, FVersQLu);
        Dekn2 = StreamReadByte(Flx);
        // This name, Image, QueScore and ImageLocal are cut to 255 characters, so one of 300 loses
        // its last 45.
        LookUpTable = LireAnsi(Flx).left(255);
        lookUpFrom = StreamReadInt32(Flx);
        LookUpTo = StreamReadInt32(Flx);
        Image = LireAnsi(Flx).left(255);
        SetInfSt(LireUnicode(Flx));
        ChemineQ = LireChemins(Flx);
        QueScore = LireAnsi(Flx).left(255);
        ImageLocal = LireAnsi(Flx).left(255);
        FenAide.SetText(LireUnicode(Flx));
        TypeTableau = StreamReadByte(Flx);
        FTableau.Clear();
        if (TypeTableau == 1)
            LireLignes(Flx, FTableau);
        TypeTheme = StreamReadByte(Flx);
        FTheme.Clear();
        if (TypeTheme == 1)
            LireLignes(Flx, FTheme);
        LireLignes(Flx, FReponses);
        LeNbDeRep = FReponses.Count();
        ChemineR.clear();
        // Each list starts with a 32-bit count, so even an empty one takes four bytes; a score
        // takes eight.
        const qint32 nbListes = LireCompte(Flx, 4);
        for (qint32 i = 0; i < nbListes; ++i)
            ChemineR.push_back(LireChemins(Flx));
        FLesScores.Clear();
        const qint32 nbScores = LireCompte(Flx, 8);
        for (qint32 i = 0; i < nbScores; ++i)
            FLesScores.Add(StreamReadDouble(Flx));
        dekDiv.clear();
        const qint32 nbDek = LireCompte(Flx, 9);
        for (qint32 i = 0; i < nbDek; ++i) {
            TDekdiv d;
            d.LoadFromStream(Flx, FVersQLu);
            dekDiv.push_back(d);
        }
        // The stored size must be consumed to reach the text, but SetCorrection then recomputes
        // CorTaille from the text itself.
        CorTaille = quint16(StreamReadInt32(Flx));
        SetCorrection(LireUnicode(Flx));
        TitreRich.SetText(LireUnicode(Flx));
        // From here on fields are optional. A block that ends earlier simply leaves FStatut,
        // FIDQuestion or FTailleQuestionLu at their current values.
        if (Flx.Position() < fin)
            FStatut = StreamReadInt32(Flx);
        if (Flx.Position() < fin)
            StreamReadGUID(Flx, FIDQuestion);
        if (Flx.Position() < fin)
            FTailleQuestionLu = StreamReadUInt32(Flx);
        LireMetaEtTags(Flx, fin);
    }
    ViderStx();
    // Skips whatever the block holds beyond the fields known here, so longer blocks can still be
    // read.
    PositionneFinBloc(Flx, fin);
}
