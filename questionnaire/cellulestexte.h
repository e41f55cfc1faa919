#pragma once
// Answer cells of text questions, shared by the text question classes: the
// slot texts (slot 1 is the answer) with their status byte.
#include <array>
#include <cstddef>
#include <memory>
#include <QString>
#include <QtGlobal>

class TGrosArray;
struct LecteurFiche;
class TStream;

// The ten slot texts of a text question, read as empty until one is
// written: their 240 bytes are allocated by the first write and kept from
// then on, so a questionnaire just loaded carries none. Indexes are those of
// a std::array<QString, 10> (no bound check).
class TSlotsTexte
{
public:
    static constexpr std::size_t N = 10;

    TSlotsTexte() = default;
    TSlotsTexte(const TSlotsTexte& autre) { *this = autre; }
    TSlotsTexte& operator=(const TSlotsTexte& autre)
    {
        if (this == &autre)
            return *this;
        if (autre.FTextes)
            Textes() = *autre.FTextes;
        else if (FTextes)
            FTextes->fill(QString());
        return *this;
    }

    static constexpr std::size_t size() { return N; }

    const QString& operator[](std::size_t i) const { return FTextes ? (*FTextes)[i] : Vides()[i]; }
    QString& operator[](std::size_t i) { return Textes()[i]; }

    QString* begin() { return Textes().data(); }
    QString* end() { return Textes().data() + N; }
    const QString* begin() const { return FTextes ? FTextes->data() : Vides().data(); }
    const QString* end() const { return begin() + N; }

private:
    std::array<QString, N>& Textes()
    {
        if (!FTextes)
            FTextes = std::make_unique<std::array<QString, N>>();
        return *FTextes;
    }
    static const std::array<QString, N>& Vides()
    {
        static const std::array<QString, N> vides;
        return vides;
    }

    std::unique_ptr<std::array<QString, N>> FTextes;
};

// Old layout: `nbrRep` slots of `champ` + 1 bytes at 1-based `pos`, which
// advances by the whole cell. An answered slot 1 is cut and `typeRep`
// becomes its length; a question without answer, or not concerned (`nc`),
// writes its status byte only. A status of 255 without `nc` is the length
// of a text filling a 255-wide field: that text is kept, cut to 254.
void MetCelluleTexte(qint64& pos, TGrosArray& pga, quint8& typeRep, bool nc, TSlotsTexte& rep, int nbrRep,
                     int champ);
// Sets `typeRep` from byte 0 and the slot texts; records below version 19
// hold OEM texts. The caller sets the flags from `typeRep`.
void RecupCelluleTexte(qint64& pos, const TGrosArray& pga, qint32 version, quint8& typeRep, TSlotsTexte& rep,
                       int nbrRep, int champ);

// New layout: the status byte, then each slot as a fixed ANSI field of
// `champ` characters (4 + champ bytes).
void SaveCelluleTexte(TStream& flx, quint8 typeRep, const TSlotsTexte& rep, int nbrRep, int champ);
void LoadCelluleTexte(TStream& flx, quint8& typeRep, TSlotsTexte& rep, int nbrRep, int champ);
// The same over a record held in memory.
void LoadCelluleTexte(LecteurFiche& lecteur, quint8& typeRep, TSlotsTexte& rep, int nbrRep, int champ);
