#pragma once
// Document streams written by hand, field by field, for the file tests: the
// version, the header, the element block, the options and the fields that
// follow. Inner records of other formats (element records, lists, the file
// parameters) come from their own writers, which their own tests check.
#include "documentessai.h"
#include "platform/tmemorystream.h"
#include "survey/document/tdocumenttemplate.h"
#include "survey/document/tdv_paramfichier.h"
#include "survey/document/tldvnode.h"
#include "survey/document/toptiondoc.h"
#include "survey/model/octets.h"
#include "survey/model/tlstquest.h"

// The record an element's own writer gives.
inline QByteArray EnregistrementElement(TObjetDV& element)
{
    TMemoryStream flx;
    element.SaveToStream(flx);
    return flx.Data();
}

// The closing element as a document stores it: an empty choice question on
// the first page, without unique number.
inline QByteArray EnregistrementFermeture()
{
    TLDVNode doc;
    Construit(doc, "");
    TObjetDV* fermeture = doc.GetObjetDV(0);
    fermeture->SetNumeroUniqueDeQuestion(-1);
    return EnregistrementElement(*fermeture);
}

// An element of a class nobody registered, with its payload.
inline QByteArray EnregistrementInconnu(const QByteArray& classe, const QByteArray& charge)
{
    return Octets().court(classe).i32(static_cast<qint32>(charge.size())).brut(charge).d;
}

// The file parameters as a save writes them in this process.
inline QByteArray ParametresFichierCourants()
{
    TDV_ParamFichier parametres;
    parametres.Init();
    parametres.SetInformations();
    TMemoryStream flx;
    parametres.SaveToStream(flx);
    return flx.Data();
}

struct EnteteEssai
{
    QString NomInterne = QStringLiteral("Test.Dvs");
    QString Identifiant = QStringLiteral("ID2026");
    qint32 NoMax = 7;
    quint8 TypeGeneration = 1;
    qint32 Mineur = 119;
    // The byte saying how the references count; -1 for none written.
    int MarqueReferences = -1;
};

// The header block with its size: no password, no protection.
inline Octets Entete(const EnteteEssai& e = {})
{
    Octets bloc;
    bloc.i32(0).u16(QString()).b(false).b(false).b(false).b(false).i32(e.Mineur);
    bloc.brut(ParametresFichierCourants());
    bloc.u16(e.NomInterne).ansi(e.Identifiant).i32(e.NoMax).b(false).u8(e.TypeGeneration);
    if (e.MarqueReferences >= 0)
        bloc.u8(quint8(e.MarqueReferences));
    return Octets().bloc(bloc);
}

// The options record as the options' own writer gives it, with a title.
inline Octets OptionsEssai()
{
    TLDVNode doc;
    doc.OptionDoc().SetTitreDocument(QStringLiteral("Titre"));
    TMemoryStream flx;
    doc.OptionDoc()._SaveToStream(flx);
    return Octets().bloc(Octets().brut(flx.Data()));
}

// The bare options block of older versions, as the options write it.
inline Octets OptionsNues()
{
    TLDVNode doc;
    TMemoryStream flx;
    doc.OptionDoc()._SaveStream(flx);
    return Octets().bloc(Octets().brut(flx.Data()));
}

// Fields 5 to 24 with the empty records of a new document's lists.
struct ChampsEssai
{
    QString Titre = QStringLiteral("Mon enquête");
    bool AutoActualise = false;
    QString Base = QStringLiteral("base");
    QStringList Scripts{QStringLiteral("a.js")};
    QStringList Styles{QStringLiteral("s.css")};
    QString Langue = QStringLiteral("ENG");
    bool JavaExterieur = false;
    QByteArray Cibles; // empty: no target list
};

inline Octets Champs(const ChampsEssai& c = {})
{
    TLDVNode vierge;
    TMemoryStream listes;
    vierge.FichiersPrTraductions().SaveToStream(listes);
    vierge.FichierMessages().SaveToStream(listes);
    Octets o;
    o.ansi(c.Titre).b(c.AutoActualise).ansi(c.Base).brut(listes.Data());
    o.i32(static_cast<qint32>(c.Scripts.size()));
    for (const QString& s : c.Scripts)
        o.ansi(s);
    o.i32(static_cast<qint32>(c.Styles.size()));
    for (const QString& s : c.Styles)
        o.ansi(s);
    o.ansi(QString());
    TMemoryStream suite;
    vierge.DocumentTemplate().SaveToStream(suite);
    vierge.LstControl().SaveToStream(suite);
    o.brut(suite.Data()).b(true);
    suite.Clear();
    vierge.LstQuestReprise().SaveToStream(suite);
    vierge.LstQuestRepriseOpt().SaveToStream(suite);
    vierge.Parametres().SaveToStream(suite);
    o.brut(suite.Data()).i32(0);
    suite.Clear();
    vierge.ListeRotation().SaveToStream(suite);
    vierge.ListeQuota().SaveToStream(suite);
    o.brut(suite.Data()).ansi(c.Langue).b(c.JavaExterieur);
    if (c.Cibles.isEmpty())
        o.b(false);
    else
        o.b(true).brut(c.Cibles);
    return o;
}

// Two target items of classes this program does not know.
inline QByteArray DeuxCiblesInconnues()
{
    Octets items;
    items.i32(2);
    items.ansi(QStringLiteral("TCibleX")).i32(3).bloc(Octets().brut("abc"));
    items.ansi(QStringLiteral("TCibleY")).i32(0).bloc(Octets().brut("z"));
    return Octets().brut("DVC").bloc(Octets().i32(0)).i32(0).bloc(items).d;
}

inline Octets BlocElements(std::initializer_list<QByteArray> enregistrements)
{
    Octets bloc;
    for (const QByteArray& e : enregistrements)
        bloc.brut(e);
    return Octets().bloc(bloc);
}
