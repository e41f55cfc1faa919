#pragma once
// Where a jump condition redirects the respondent: another survey's
// address, the parameters passed to it and that survey's document file.
#include "platform/tstringlist.h"

#include <QString>

class TInfoObjetDV;
class TStream;

class TParamEnquete
{
public:
    void Clear();
    void Assign(const TParamEnquete& Source);
    // Question references between brackets in the address and the values
    // follow an insertion or a deletion of questions.
    void Actualise(const TInfoObjetDV& IODV);
    // The address with its parameters, values naming a question ("#3")
    // written between brackets: "adresse?id=[#3]&lang=fr".
    QString Parametres() const;
    QString ParametresHTML() const { return Parametres(); }

    // Int32 version, Int32 size, then the address, the parameter lines and
    // the file as ANSI texts.
    void SaveToStream(TStream& Flx) const;
    void LoadFromStream(TStream& Flx);
    // The same record preceded by its Int32 length.
    void SaveEntireStream(TStream& Flx) const;
    void LoadEntireStream(TStream& Flx);

    QString AdresseEnquete;
    TStringList ListeParam; // name=value
    QString FichierDVS;
    qint32 Version = 0;
};
