#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

namespace valmora {

// Every text the program shows that depends on the user's language, in the table's fixed order
// (the order of the translation pass).
enum MessageId : size_t {
  rselarchivonoexiste,
  rstodaslasapps,
  rsdescargarmasapps,
  rsvlm_nombre,
  rsvlm_descripcion,
  rsagregarcategoria,
  rsagregaraccesodirecto,
  rsinstalaraplicacion,
  rsnadaqueeliminar,
  rseliminado,
  rsnosepuedeeliminar,
  rsagregar,
  rseliminar,
  rsparamayuda,
  rsparamregfileassoc,
  rsparamregapp,
  rsparamregsys,
  rsparaminsapp,
  rsparaminsappok,
  rsparaminsapperr,
  rsfileassocbin,
  rsfileassocrom,
  rsfileassociso,
  rsingresanombre,
  rsnombrenovalido,
  rsingresadestino,
  rsingresacarpeta,
  rsappactualizada,
  rsappcreada,
  rsingresanombrecateg,
  rsnombrenovalidocateg,
  rscategactualizada,
  rscategcreada,
  rsnombre,
  rsejecutable,
  rscarpeta,
  rsweb,
  rsparametros,
  rscategorias,
  rsextensiones,
  rsnosepuedeguardar,
  rsbuscaremuladores,
  rsparambuscarapps,
  rsappsagregadas,
  rsappssincambios,
  rsningunemulador,
  rsdefinicionomitida,
  rsappterminoconerror,
  rsprogramanoencontrado,
  rsvalordeverdadnovalido,
  rssistemanoexiste,
  rsguardarigualmente,
  rsemuladoresconocidos,
  rsemuladoresparasistema,
  rstodoslosemuladores,
  rsningunemuladorparasistema,
  rsemuladorencontrado,
  rsemuladorenapps,
  rsemuladornoinstalado,
  rsabrirpaginaweb,
  rsbuscarenlaweb,
  rscerrar,
  rsnosepuedeabrir,
  rssinpantalla,
  rspantallainaccesible,
  rssinventanas,
  rselegirarchivo,
  rsquitararchivo,
  rselegirejecutable,
  rselegircategorias,
  rsayudacategoria,
  rsayudaaccesodirecto,
  rsayudainstalar,
  rsnosepuedeeliminararchivo,
  rsnombrefueradecarpeta,
  rsnosepuederegistrar,
  rsnosepuedeavisar,
  rsningunpaquete,
  rsinstalando,
  rsinstalandoprogreso,
  rstiemporestante,
  rsseparadormiles,
  rsseparadordecimal,
  rscabeceranoexiste,
  rscabeceranopng,
  rsinstalarpaquete,
  rsentradadelpaquete,
  rsentradanumero,
  rsentradasinnombre,
  rsnombreconnul,
  rsnombrenoutf8,
  rsnombreabsoluto,
  rsnombreconunidad,
  rsnombreconpuntos,
  rsnombresinpartes,
  rsentradaenlace,
  rsentradacifrada,
  rsentradacompresion,
  rsmetodo,
  rsdatosmaslargos,
  rsdatosincompletos,
  rsdatossinfinal,
  rsdatosdanadoscrc,
  rspaquetecabeceras,
  rsdatoscomprimidosdanados,
  rspaqueteterminaantes,
  rspaquetedatosfuera,
  rssinmemoria,
  rsnosepuedeleerarchivo,
  rsnoeszip,
  rszipinconsistente,
  rszipdividido,
  rssinmemoriaparaleer,
  rsentradailegible,
  rszipcambiante,
  rsespacioinsuficiente,
  rsparametronorellenable,
  rsdirectivaincompleta,
  rsnoesconversiondetexto,
  rsdirectivanovalida,
  rsnumerodemasiadogrande,
  rsvalorsiguienteinexistente,
  rsvalorinexistente,
  rsnopuedeiniciar,
  rsnosepuedecreararchivo,
  rsnosepuedeescribirarchivo,
  rscarpetaenlugardearchivo,
  rsnosepuedecrearcarpeta,
  rsnosepuedeabrircarpeta,
  rsnosepuedeabrircarpetanueva,
  rscarpetanuevaenlace,
  rsarchivoenlugardecarpeta,
  rsenlacesincarpeta,
  rsnombrenovalidoenwindows,
  rsnosepuedeiniciarprograma,
  rsnosepuedeiniciarencarpeta,
  rscodigodesalida,
  rsterminadaporsenal,
  rsdefinicionsinnombre,
  rsdefinicionnombrenovalido,
  rsdefinicionsinprograma,
  rsdefinicionsinparametros,
  rsregistrotodosderechos,
  rscarpetasusuariodesconocidas,
  rsnoesextension,
  rsnoesnombredetipo,
  rscomandovacio,
  rsprogramadelcomando,
  rsnosepuedeleer,
  rsnosepuedenleericonos,
  rsnosepuedeescribirregistro,
  rsnosepuedeejecutarherramienta,
  rsherramientanoencontrada,
  rsherramientafallo,
  rsparamjugar,
  rsjugar,
  rsusarsiempre,
  rsolvidareleccion,
  rsarchivosrecientes,
  rsningunarchivoreciente,
  rsquitardelalista,
  rsiniciandoapp,
  rsappyaseinicia,
  rsappporomision,
  rseleccionolvidada,
  rsguardar,
  rseditarapp,
  rsnuevaapp,
  rseditarcategoria,
  rsnuevacategoria,
  rselegircategoriastitulo,
  rsconfirmareliminarapp,
  rsconfirmareliminarcategoria,
  rsappsinprograma,
  rsappsinprogramaenpath,
  rsappsinnucleo,
  rscambiarapp,
  rssalidaenregistro,
  rsabrirregistro,
  rscarpetadatosnoescribible,
  rseligeosueltaarchivo,
  rsningunaappparasistema,
  rsningunaapp,
  rsofrecerlistadiscos,
  rsescribirlistadiscos,
  rsnosepuedeescribirlistadiscos,
  rsayudalistadiscos,
  rsnoesarchivonormal,
  rsenlaceroto,
  rsdemasiadogrande,
  rsrutademasiadolarga,
  rsnoestexto,
  rsnosepuedeleerporque,
  rscarpetailegible,
  rsregistrosomitidos,
  rsymas,
  rsdetallesen,
  rsajustesporomision,
  rsprogramaescarpeta,
  rsappprogramaescarpeta,
  rszipincompleto,
  rsnombreregistroconnul,
  rsnombreregistroconunidad,
  rscarpetadefinicionesnoexiste,
  rscarpetadatosenuso,
};

inline constexpr size_t kMessageCount = rscarpetadatosenuso + 1;

struct MessageDefinition {
  std::string_view identifier;
  std::string_view default_text;
};

// Identifiers and Spanish default texts, indexed by MessageId.
extern const std::array<MessageDefinition, kMessageCount> kMessageDefinitions;

// The current texts: the defaults until a translation replaces some of them at start-up.
class MessageTable {
 public:
  MessageTable();

  const std::string& Text(MessageId id) const { return m_texts[id]; }
  // The text with "%0:s" replaced by `argument`; callers enclose it in double quotes.
  std::string Format(MessageId id, std::string_view argument) const;
  // The text with each "%N:s" replaced by the Nth of `arguments`.
  std::string Format(MessageId id, std::initializer_list<std::string_view> arguments) const;

  // Replaces the texts of the messages that the PO file at `path` translates. False when
  // the file is missing or the pass did not run to its end; `diagnostic` then tells why, when
  // there is something to tell.
  bool TranslateFromFile(const std::string& path, std::string& diagnostic);

 private:
  std::array<std::string, kMessageCount> m_texts;
};

// `text` with each "%N:s" replaced by the Nth of `arguments`, for a message's text taken
// earlier where the table cannot be reached.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments);

// A message's full name, under which PO files translate it: "uresourcestring." + identifier.
std::string FullMessageName(MessageId id);

}  // namespace valmora
