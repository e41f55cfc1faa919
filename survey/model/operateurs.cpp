/*
 * Translates comparison operators between their stored code, formula text, script text and
 * interface label. A code is an index into one table, which serves both directions; labels come
 * from a separate list that also covers text-search operators without a code.
 */
#include "survey/model/operateurs.h"

#include "survey/model/ressourcesobjetsdv.h"

#include <array>

namespace {

struct Operateur
{
    const char* Texte;
    const char* Jvs;
};

// By code.
constexpr std::array<Operateur, 6> Operateurs = {{
    {"=", "=="},
    {">", ">"},
    {"<", "<"},
    {">=", ">="},
    {"<=", "<="},
    {"<>", "!="},
}};

// Drops the high bit before indexing: 0x83 gives 3, the ">=" entry, while 6 lies past the table
// and falls back to entry 0, "=".
const Operateur& ParCode(quint8 Code)
{
    const quint8 code = Code & 0x7F;
    return code < Operateurs.size() ? Operateurs[code] : Operateurs[0];
}

} // namespace

QString GetOperateurJvs(quint8 Code)
{
    return QString::fromLatin1(ParCode(Code).Jvs);
}

QString GetOperateurTexte(quint8 Code)
{
    return QString::fromLatin1(ParCode(Code).Texte);
}

bool RecupCodeOperateur(const QString& Texte, quint8& Code)
{
    for (size_t i = 0; i < Operateurs.size(); ++i)
        if (Texte == QLatin1String(Operateurs[i].Texte)) {
            Code = static_cast<quint8>(i);
            return true;
        }
    return false;
}

quint8 GetCodeOperateur(const QString& Texte)
{
    // Stays 0 when nothing matches, since RecupCodeOperateur writes only on success.
    quint8 code = 0;
    RecupCodeOperateur(Texte, code);
    return code;
}

QString GetLibelleOperateur(const QString& Operateur)
{
    // Built once, on the first call, but it holds pointers, so each label's text is read at the
    // time of the call.
    static const std::array<std::pair<QString, const QString*>, 9> libelles = {{
        {QStringLiteral("="), &SOperateurEgal},
        {QStringLiteral(">"), &SOperateurSuperieur},
        {QStringLiteral("<"), &SOperateurInferieur},
        {QStringLiteral(">="), &SOperateurSuperieurEgal},
        {QStringLiteral("<="), &SOperateurInferieurEgal},
        {QStringLiteral("<>"), &SOperateurDifferent},
        {QStringLiteral("indexOf"), &SOperateurContient},
        {QStringLiteral("startindexOf"), &SOperateurCommencePar},
        {QStringLiteral("lastindexOf"), &SOperateurFinitPar},
    }};
    for (const auto& [texte, libelle] : libelles)
        if (texte.compare(Operateur, Qt::CaseInsensitive) == 0)
            return *libelle;
    return {};
}
