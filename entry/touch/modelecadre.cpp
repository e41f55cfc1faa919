/*
 * Loads a layout model from an ini file into a plain structure and keeps a copy of the model last
 * applied. The overload of Lit that takes a file name opens the ini file and hands it to the
 * other, which does all the reading. Nothing is checked against a range here, so callers get the
 * numbers as the file gives them. CopieModeleAppli works on files alone and needs no loaded
 * structure.
 */
#include "entry/touch/modelecadre.h"

#include "base/fileoperations.h"
#include "base/logfile.h"
#include "base/programfolders.h"
#include "entry/options/dossiersprogramme.h"
#include "platform/tinifile.h"
#include "platform/winpath.h"

// The order must follow the Piece enum, because Lit uses one index for the code, the image and the
// mode.
const std::array<const char*, TModeleCadre::NbPieces> TModeleCadre::Pieces = {"HG", "H", "HD", "G", "D",
                                                                              "BG", "B", "BD", "C"};

TModeleCadre TModeleCadre::Lit(const TIniFile& ini)
{
    // The new structure already holds the defaults of its declaration. Passing a field as the
    // fallback of its own key therefore keeps that default when the key is missing.
    TModeleCadre m;
    const QString d = QStringLiteral("DEFAUT");
    const QString p = QStringLiteral("PRES");
    const auto entier = [&ini](const QString& s, const char* k, qint32 v) {
        return ini.ReadInteger(s, QString::fromLatin1(k), v);
    };
    const auto texte = [&ini](const QString& s, const char* k, const QString& v) {
        return ini.ReadString(s, QString::fromLatin1(k), v);
    };
    // Booleans are read from PRES only, so this helper fixes the section where the other two take
    // it as an argument.
    const auto booleen = [&ini, &p](const char* k, bool v) {
        return ini.ReadBool(p, QString::fromLatin1(k), v);
    };

    m.nom = texte(d, "nom", QString());
    m.HautH = entier(d, "HautH", 0);
    m.HautB = entier(d, "HautB", 0);
    m.LargG = entier(d, "LargG", 0);
    m.LargD = entier(d, "LargD", 0);
    for (int i = 0; i < NbPieces; ++i) {
        const QString code = QString::fromLatin1(Pieces[size_t(i)]);
        // Index 0 reads "Im_HG" and "St_HG", index 8 "Im_C" and "St_C". A missing mode gives 0,
        // which is the stretched drawing.
        m.Images[size_t(i)] = ini.ReadString(d, QStringLiteral("Im_") + code, QString());
        m.Modes[size_t(i)] = ini.ReadInteger(d, QStringLiteral("St_") + code, 0);
    }

    m.FontR = texte(p, "FontR", m.FontR);
    m.MaxQ = entier(p, "MaxQ", m.MaxQ);
    m.MinQ = entier(p, "MinQ", m.MinQ);
    m.HautVar = booleen("HautVar", m.HautVar);
    m.EAvant = entier(p, "EAvant", m.EAvant);
    m.EApres = entier(p, "EApres", m.EApres);
    m.EApresRep = entier(p, "EApresRep", m.EApresRep);
    m.EDroite = entier(p, "EDroite", m.EDroite);
    m.EGauche = entier(p, "EGauche", m.EGauche);
    m.InterQ = entier(p, "InterQ", m.InterQ);
    m.InterT = entier(p, "InterT", m.InterT);
    m.DecDroite = entier(p, "DecDroite", m.DecDroite);
    m.DecGauche = entier(p, "DecGauche", m.DecGauche);
    m.MargeQ = entier(p, "MargeQ", m.MargeQ);
    m.MargeR = entier(p, "MargeR", m.MargeR);
    m.CouleurQ = entier(p, "CouleurQ", m.CouleurQ);
    m.ImCaseCoche = texte(p, "ImCaseCoche", QString());
    m.Droite = booleen("Droite", m.Droite);
    m.UseImgSel = booleen("UseImgSel", m.UseImgSel);
    m.Contour = booleen("Contour", m.Contour);
    m.UseColSel = booleen("UseColSel", m.UseColSel);
    m.CouleurSel = entier(p, "CouleurSel", m.CouleurSel);
    m.NumRep = booleen("NumRep", m.NumRep);
    m.ImgSel = texte(p, "ImgSel", QString());
    // HautVar must have been read before this test. When it is true, a HautQ key in the file is
    // ignored and the field stays at -1.
    if (!m.HautVar)
        m.HautQ = entier(p, "HautQ", -1);
    m.UseComboSimple = booleen("UseComboSimple", m.UseComboSimple);
    m.UseComboJux = booleen("UseComboJux", m.UseComboJux);
    m.CouleurI = entier(p, "CouleurI", m.CouleurI);
    m.EspInd = entier(p, "EspInd", m.EspInd);
    m.ColQtab = entier(p, "ColQtab", m.ColQtab);
    m.ColRtab = entier(p, "ColRtab", m.ColRtab);
    m.FontQ = texte(p, "FontQ", QString());
    return m;
}

TModeleCadre TModeleCadre::Lit(const QString& fichier)
{
    const TIniFile ini(fichier);
    return Lit(ini);
}

bool CopieModeleAppli(const QString& modele)
{
    const QString cible = FichierCopieModele();
    // The target folder may not exist yet on a first run, so it is made before the copy.
    ForceDirectories(ExtractFilePath(cible));
    // The kept copy is replaced whole or not at all: the last model applied
    // survives a failed copy, and applying the kept copy itself copies nothing.
    QString raison;
    if (CopieFichier(modele, cible, 1, &raison))
        return true;
    // The caller only learns that the copy failed; the text filled in by CopieFichier is kept in
    // the log.
    WriteLogLine(raison);
    return false;
}
