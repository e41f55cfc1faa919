// Definition records of the old layout.
#include "questionnaire/tvultarquestion.h"

#include "questionnaire/iquestionowner.h"
#include "questionnaire/questiontext.h"
#include "questionnaire/tgrosarray.h"

#include <cmath>

namespace {
constexpr int kTitreMax = 624; // 8 pieces of 78 characters
constexpr int kPieceTitre = 78;
constexpr int kPiecesMax = 8;

// Reads one path list in the form used by record version `v`. Before 12 it is a single word, from
// 12 a byte count followed by a word and a byte per path. EcrireCheminsAnciens mirrors it, so the
// two must change together.
std::vector<Tchemine> LireCheminsAnciens(TGrosLecteur& r, quint8 v)
{
    std::vector<Tchemine> chemins;
    if (v < 12) {
        const quint16 ou = r.ReadWord();
        // A zero word means no path and gives an empty list. This form has no room for Com, so it
        // is set to a space.
        if (ou != 0)
            chemins.push_back(Tchemine{ou, ' '});
        return chemins;
    }
    const quint8 n = r.ReadByte();
    for (int i = 0; i < n; ++i) {
        Tchemine c;
        c.ou = r.ReadWord();
        c.Com = r.ReadByte();
        chemins.push_back(c);
    }
    return chemins;
}

// Before version 12 only the first path survives, without its Com. From 12 the count is one byte,
// so 300 paths are written as a count of 255 and the first 255 entries.
void EcrireCheminsAnciens(TGrosEcrivain& w, const std::vector<Tchemine>& chemins, quint8 v)
{
    if (v < 12) {
        w.WriteWord(chemins.empty() ? 0 : chemins.front().ou);
        return;
    }
    const int n = qMin<int>(int(chemins.size()), 255);
    w.WriteByte(quint8(n));
    for (int i = 0; i < n; ++i) {
        w.WriteWord(chemins[size_t(i)].ou);
        w.WriteByte(chemins[size_t(i)].Com);
    }
}
} // namespace

// Sets the state the parser depends on, then lets LeRemplissage decode the record. FEnChargement
// stays true meanwhile, which makes UseConstantes answer false.
void TVultarQuestion::Create(quint8 LeTypeDeQuestion, quint8 Version, const TGrosArray* PGa,
                             IQuestionOwner* aOwner)
{
    FOwner = aOwner;
    NumeroUnique = -1;
    FVersionQ = 4;
    FVersQLu = Version > 21 ? 4 : 0;
    TypeQuestion = LeTypeDeQuestion;
    FEnChargement = true;
    try {
        // The flag has to drop on failure too: left at true, it would keep GetTitre and
        // Getreponses on the raw texts for good.
        LeRemplissage(Version, PGa);
    } catch (...) {
        FEnChargement = false;
        throw;
    }
    FEnChargement = false;
    CanModified = true;
    AppliquePrefixeNumero();
    FTailleQuestionLu = 0;
    FIsVultarFictif = false;
}

void TVultarQuestion::VarRemplit(TGrosLecteur&, quint8)
{
    fTailleQuestion = 0;
}

// Version 7 skips nothing, 9 one byte and 11 two. VarRecup2 must leave the same number, or every
// later field shifts.
void TVultarQuestion::VarRemplit2(TGrosLecteur& r, quint8 Version)
{
    if (Version >= 8)
        r.Skip(1);
    if (Version >= 11)
        r.Skip(1);
}

void TVultarQuestion::VarRecup(TGrosEcrivain&, quint8) {}

void TVultarQuestion::VarRecup2(TGrosEcrivain& w, quint8 Version)
{
    // Two spare bytes, left as the buffer holds them; older readers skip
    // only those their version knows.
    if (Version >= 8)
        w.Skip(1);
    if (Version >= 11)
        w.Skip(1);
}

// Decodes a record field by field. The layout has no tags, so the order and each version test must
// match LaSauvegarde exactly. A null array resets only the members set before the test and leaves
// the rest as they were.
void TVultarQuestion::LeRemplissage(quint8 Version, const TGrosArray* PGa)
{
    ViderStx();
    ftitc.Clear();
    frepc.Clear();
    LesEnrichi.Clear();
    LibCourt = false;
    Leformat = QStringLiteral("%8.2f");
    regroupe = 0;
    if (!PGa)
        return;
    const quint8 v = Version;
    const bool oem = v < 19;
    // First position after the header, counting from 1. Up to version 5 the header is version, two
    // words and type (1 + 2 + 2 + 1 = 6 bytes); later ones have one more byte.
    TGrosLecteur r(*PGa, v <= 5 ? 7 : 8);

    VarRemplit(r, v);
    ChemineQ = LireCheminsAnciens(r, v);
    // The pieces are joined with nothing between them because the writer cuts every 78 characters,
    // even inside a word. Only the joined text can be split into lines.
    QString titre;
    for (const QString& piece : r.ReadTextList(oem))
        titre += piece;
    FTitre.Assign(DecouperLignes(titre));
    // Reset first, so that a title without a "[n]" prefix ends with -1 and not with the number of
    // an earlier load.
    NumeroUnique = -1;
    AppliquePrefixeNumero();
    QueScore = r.ReadShortStr();
    if (v >= 18)
        SetInfSt(r.ReadWordText());
    else if (v >= 4)
        SetInfSt(r.ReadShortStr());
    else
        SetInfSt(QString());
    ImageLocal = v >= 13 ? r.ReadShortStr() : QString();
    FenAide.Clear();
    if (v >= 5)
        FenAide.Assign(r.ReadTextList());
    FTableau.Clear();
    TypeTableau = 0;
    // A type 2 table is followed by a list only before version 17. Reading one where none was
    // written would misalign the rest of the record.
    if (v >= 2) {
        TypeTableau = r.ReadByte();
        if (TypeTableau == 1 || (TypeTableau == 2 && v < 17))
            FTableau.Assign(r.ReadTextList());
    }
    if (v >= 3) {
        // Two optional lists are read and dropped. The byte test must stay on the left of the
        // condition: version 3 has the flag bytes but no lists, and its flags still have to be
        // consumed.
        for (int k = 0; k < 2; ++k)
            if (r.ReadByte() == 1 && v >= 4)
                r.ReadTextList();
    }
    FTheme.Clear();
    TypeTheme = 0;
    if (v >= 7) {
        TypeTheme = r.ReadByte();
        if (TypeTheme == 1)
            FTheme.Assign(r.ReadTextList());
        Dek1 = r.ReadShortStr();
        Dek2 = r.ReadShortStr();
        Dekn1 = r.ReadByte();
        Dek3 = r.ReadShortStr();
        Dek4 = r.ReadShortStr();
        Dekn2 = r.ReadByte();
    }
    VarRemplit2(r, v);
    FReponses.Assign(r.ReadTextList(oem));
    // The label count drives all the loops below, since paths, scores and dekDiv entries carry no
    // count of their own.
    const int n = FReponses.Count();
    LeNbDeRep = n;
    ChemineR.clear();
    for (int i = 0; i < n; ++i)
        ChemineR.push_back(LireCheminsAnciens(r, v));
    FLesScores.Clear();
    if (n > 0)
        for (int i = 0; i < n; ++i)
            FLesScores.Add(v >= 22 ? r.ReadDouble() : double(r.ReadInt32()));
    // Four bytes per answer are passed over, 20 for five answers; LaSauvegarde fills them with
    // zeros.
    if (v >= 8)
        r.Skip(4 * qint64(n));
    dekDiv.clear();
    if (v >= 7)
        for (int i = 0; i < n; ++i) {
            TDekdiv d;
            d.FConstat = r.ReadShortStr();
            d.FObservation = r.ReadShortStr();
            d.FNiveau = r.ReadByte();
            dekDiv.push_back(d);
        }
    // Emptied first, so versions below 15 do not keep an earlier correction. SetCorrection also
    // brings CorTaille in line.
    SetCorrection(QString());
    Image.clear();
    if (v >= 15) {
        SetCorrection(r.ReadWordText());
        Image = r.ReadShortStr();
    }
    if (v >= 16) {
        lookUpFrom = r.ReadWord();
        LookUpTable = r.ReadShortStr();
        LookUpTo = r.ReadWord();
    }
    VarRemplitFin();
}

qint32 TVultarQuestion::LaSauvegarde(quint8 Version, TGrosArray& PGa)
{
    const quint8 v = Version;
    const bool oem = v < 19;
    quint16 mini = 0;
    quint16 maxi = 0;
    BornesChemins(mini, maxi);
    TGrosEcrivain w(PGa, 1);
    w.WriteByte(v);
    if (v <= 5) {
        // The short header of the oldest records: the type code at offset 5.
        w.WriteWord(mini);
        w.WriteWord(maxi);
    } else {
        // This extra byte moves the type code from position 6 to 7, which is why LeRemplissage
        // starts at 8 for these versions.
        w.WriteByte(0);
        w.WriteWord(mini);
        w.WriteWord(maxi);
    }
    w.WriteByte(TypeQuestion);

    // Every field is written in the form the reader of version `v` expects,
    // so a record written at any version reads back whole.
    VarRecup(w, v);
    EcrireCheminsAnciens(w, ChemineQ, v);

    // The layout has no field for NumeroUnique. It travels as a prefix of the first title line,
    // "[12]Age" for 12, and AppliquePrefixeNumero takes it off on reading.
    QStringList lignes = FTitre.ToQStringList();
    const QString prefixe = QStringLiteral("[%1]").arg(NumeroUnique);
    if (lignes.isEmpty())
        lignes << prefixe;
    else
        lignes[0] = prefixe + lignes[0];
    QString titre = JoindreLignes(lignes);
    if (titre.size() > kTitreMax)
        titre.truncate(kTitreMax);
    QString texte;
    for (const QString& l : DecouperLignes(titre))
        texte += l + QStringLiteral("\r\n");
    QStringList pieces;
    // Line ends are added after the first cut, so the text can again exceed the limit: a single
    // line of 624 characters becomes 626, and the eight pieces drop the final line end.
    for (int i = 0; i < texte.size() && pieces.size() < kPiecesMax; i += kPieceTitre)
        pieces << texte.mid(i, kPieceTitre);
    w.WriteTextList(pieces, oem);

    w.WriteShortStr(QueScore);
    if (v >= 18)
        w.WriteWordText(FInfSt);
    else if (v >= 4)
        w.WriteShortStr(FInfSt);
    if (v >= 13)
        w.WriteShortStr(ImageLocal);
    if (v >= 5)
        w.WriteTextList(FenAide.ToQStringList());
    if (v >= 2) {
        w.WriteByte(TypeTableau);
        if (TypeTableau == 1 || (TypeTableau == 2 && v < 17))
            w.WriteTextList(FTableau.ToQStringList());
    }
    if (v >= 3) {
        w.WriteByte(0);
        w.WriteByte(0);
    }
    if (v >= 7) {
        w.WriteByte(TypeTheme);
        if (TypeTheme == 1)
            w.WriteTextList(FTheme.ToQStringList());
        w.WriteShortStr(Dek1);
        w.WriteShortStr(Dek2);
        w.WriteByte(Dekn1);
        w.WriteShortStr(Dek3);
        w.WriteShortStr(Dek4);
        w.WriteByte(Dekn2);
    }
    VarRecup2(w, v);

    // Labels as stored (short ones when LibCourt), constant references kept.
    const QStringList labels = (LibCourt ? frepc : FReponses).ToQStringList();
    w.WriteTextList(labels, oem);
    const int n = labels.size() & 0xFF;
    static const std::vector<Tchemine> aucun;
    // A label with no stored paths still gets an empty list, and below a zero score and a default
    // TDekdiv, because the reader expects one of each per label.
    for (int i = 0; i < n; ++i)
        EcrireCheminsAnciens(w, i < int(ChemineR.size()) ? ChemineR[size_t(i)] : aucun, v);
    for (int i = 0; i < n; ++i) {
        const double s = i < int(FLesScores.Count()) ? FLesScores.GetReel(i) : 0.0;
        // The older form holds whole numbers. The score is clamped before the cast, since
        // converting an out-of-range double is undefined in C++: 2.7 gives 2 and 3e9 gives
        // 2147483647.
        if (v > 21)
            w.WriteDouble(s);
        else
            w.WriteInt32(qint32(std::trunc(qBound(-2147483648.0, s, 2147483647.0))));
    }
    if (v >= 8)
        for (int i = 0; i < n; ++i)
            w.WriteInt32(0);
    if (v >= 7)
        for (int i = 0; i < n; ++i) {
            const TDekdiv d = i < int(dekDiv.size()) ? dekDiv[size_t(i)] : TDekdiv();
            w.WriteShortStr(d.FConstat);
            w.WriteShortStr(d.FObservation);
            w.WriteByte(d.FNiveau);
        }
    if (v >= 15) {
        w.WriteWordText(FCorrection);
        CorTaille = quint16(qMin<qsizetype>(FCorrection.size(), 65535));
        w.WriteShortStr(Image);
    }
    if (v >= 16) {
        // Both look-up numbers are words here, whereas the stream layout gives them 32 bits.
        w.WriteWord(quint16(lookUpFrom));
        w.WriteShortStr(LookUpTable);
        w.WriteWord(quint16(LookUpTo));
    }
    return qint32(w.Pos());
}

// Appends the strings of the record to the answers and also keeps them in LesEnrichi. It has to
// run after LeRemplissage, which replaces FReponses and clears LesEnrichi.
void TVultarQuestion::enrichissement(qint32, const TGrosArray* pc)
{
    if (!pc)
        return;
    LesEnrichi.Clear();
    // The record starts with its "<" marker: the count is the second byte.
    const quint8 n = pc->Byte(2);
    TGrosLecteur r(*pc, 3);
    for (int i = 0; i < n; ++i) {
        const QString s = r.ReadShortStr();
        LesEnrichi.Add(s);
        FReponses.Add(s);
    }
}
