#pragma once
// What the XML questionnaire import asks of the page break and the table
// start, whose classes are built higher up.
class TLBoutonDVS;
class TLControleRepTableau;
class T_TagParser;

class ISautDePageXML
{
public:
    virtual ~ISautDePageXML() = default;
    virtual TLBoutonDVS& BoutonsXML() = 0;
    // New conditions, owned by the page break and read from the tag at
    // Index, replace the page break's conditions.
    virtual void NouvellesConditionsXML(T_TagParser& Tp, int Index) = 0;
};

class ITableauXML
{
public:
    virtual ~ITableauXML() = default;
    // The table's answer-count controls.
    virtual TLControleRepTableau& ControlesRepXML() = 0;
};
