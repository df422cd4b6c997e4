#include "messages.h"

#include <exception>

#include "file_access.h"
#include "platform/file_read.h"
#include "platform/read_limits.h"
#include "po_lookup.h"
#include "utf8_text.h"

namespace valmora {

const std::array<MessageDefinition, kMessageCount> kMessageDefinitions{{
    {"rselarchivonoexiste", "El archivo %0:s no existe."},
    {"rstodaslasapps", "==Todas las apps=="},
    {"rsdescargarmasapps", "==Descargar mas apps=="},
    {"rsvlm_nombre", "Valmora"},
    {"rsvlm_descripcion", "Valmora organiza tus emuladores."},
    {"rsagregarcategoria", "Categoría..."},
    {"rsagregaraccesodirecto", "Acceso directo..."},
    {"rsinstalaraplicacion", "Instalar aplicación..."},
    {"rsnadaqueeliminar", "Nada que eliminar.."},
    {"rseliminado", "Eliminado."},
    {"rsnosepuedeeliminar", "No se puede eliminar."},
    {"rsagregar", "Agregar"},
    {"rseliminar", "Eliminar"},
    {"rsparamayuda", "Muestra esta ventana de ayuda."},
    {"rsparamregfileassoc", "Registrar asociaciones de archivo."},
    {"rsparamregapp", "Registrar aplicación en la carpeta \"applist\"."},
    {"rsparamregsys", "Registrar categoría en la carpeta \"syslist\"."},
    {"rsparaminsapp", "Instalar aplicacion."},
    {"rsparaminsappok", "La aplicación %0:s ha sido instalada."},
    {"rsparaminsapperr", "Hubo un error al instalar %0:s."},
    {"rsfileassocbin", "Archivo Binario"},
    {"rsfileassocrom", "Memoria de Solo Lectura"},
    {"rsfileassociso", "ISO"},
    {"rsingresanombre", "Ingresa un nombre para la aplicación."},
    {"rsnombrenovalido", "Ingresa un nombre válido para la aplicación."},
    {"rsingresadestino", "Ingresa un ejecutable para la aplicación."},
    {"rsingresacarpeta", "Ingresa una carpeta para la aplicación."},
    {"rsappactualizada", "Se ha actualizado la aplicación."},
    {"rsappcreada", "Se ha creado la aplicación."},
    {"rsingresanombrecateg", "Ingresa un nombre para la categoría."},
    {"rsnombrenovalidocateg", "Ingresa un nombre válido para la categoría."},
    {"rscategactualizada", "Se ha actualizado la categoría."},
    {"rscategcreada", "Se ha creado la categoría."},
    {"rsnombre", "Nombre:"},
    {"rsejecutable", "Ejecutable:"},
    {"rscarpeta", "Carpeta:"},
    {"rsweb", "Web:"},
    {"rsparametros", "Parámetros:"},
    {"rscategorias", "Categorías:"},
    {"rsextensiones", "Extensiones:"},
    {"rsnosepuedeguardar", "No se puede guardar %0:s."},
    {"rsbuscaremuladores", "Buscar emuladores..."},
    {"rsparambuscarapps", "Busca los emuladores instalados y agrega una app para cada uno."},
    {"rsappsagregadas", "Apps agregadas: %0:s"},
    {"rsappssincambios", "Apps que ya existían, sin cambios: %0:s"},
    {"rsningunemulador", "No se encontró ningún emulador conocido."},
    {"rsdefinicionomitida", "Definición de emulador omitida: %0:s"},
    {"rsappterminoconerror", "La aplicación %0:s terminó con un error al poco de empezar."},
    {"rsprogramanoencontrado",
     "No se encuentra el programa %0:s: no está en la carpeta de aplicaciones ni en la ruta de "
     "búsqueda del sistema (PATH)."},
    {"rsvalordeverdadnovalido",
     "%0:s no es True ni False: la carpeta se toma como relativa a la carpeta de aplicaciones."},
    {"rssistemanoexiste", "Ningún sistema del catálogo se llama %0:s."},
    {"rsguardarigualmente", "¿Guardar la aplicación de todos modos?"},
    {"rsemuladoresconocidos", "Emuladores conocidos"},
    {"rsemuladoresparasistema", "Emuladores conocidos para %0:s:"},
    {"rstodoslosemuladores", "Todos los emuladores conocidos:"},
    {"rsningunemuladorparasistema", "No se conoce ningún emulador para %0:s."},
    {"rsemuladorencontrado", "%0:s: instalado en este equipo"},
    {"rsemuladorenapps", "%0:s: ya está entre las apps"},
    {"rsemuladornoinstalado", "%0:s: no instalado"},
    {"rsabrirpaginaweb", "Abrir página web"},
    {"rsbuscarenlaweb", "Buscar en la web"},
    {"rscerrar", "Cerrar"},
    {"rsnosepuedeabrir", "No se puede abrir %0:s."},
    {"rssinpantalla",
     "Valmora no puede abrir su ventana: no hay pantalla. Defina DISPLAY o WAYLAND_DISPLAY, o "
     "elija una plataforma de pantalla con QT_QPA_PLATFORM."},
    {"rspantallainaccesible",
     "Valmora no puede abrir su ventana: no se puede conectar con la pantalla %0:s. Compruebe que "
     "su servidor está en marcha, o defina DISPLAY, WAYLAND_DISPLAY o QT_QPA_PLATFORM con una "
     "que responda."},
    {"rssinventanas",
     "Este Valmora no tiene ventanas: solo ejecuta las acciones de la línea de órdenes. \"-?\" "
     "las enumera."},
    {"rselegirarchivo", "Elegir un archivo..."},
    {"rsquitararchivo", "Quitar el archivo elegido"},
    {"rselegirejecutable", "Elegir el programa de la aplicación..."},
    {"rselegircategorias", "Elegir las categorías de una lista..."},
    {"rsayudacategoria", "Agregar una categoría, o cambiar o eliminar la elegida"},
    {"rsayudaaccesodirecto", "Agregar una aplicación, o cambiar o eliminar la elegida"},
    {"rsayudainstalar", "Instalar una aplicación desde un paquete .valmora"},
    {"rsnosepuedeeliminararchivo", "No se puede eliminar %0:s."},
    {"rsnombrefueradecarpeta", "El nombre %0:s pondría el registro fuera de su carpeta."},
    {"rsnosepuederegistrar", "No se pueden registrar los archivos %0:s."},
    {"rsnosepuedeavisar", "No se puede avisar al escritorio de los nuevos tipos de archivo."},
    {"rsningunpaquete", "No se indicó ningún paquete."},
    {"rsinstalando", "Instalando %0:s"},
    {"rsinstalandoprogreso", "Instalando %0:s: %1:s de %2:s archivos, %3:s de %4:s"},
    {"rstiemporestante", "Quedan unos %0:s."},
    {"rsseparadormiles", "."},
    {"rsseparadordecimal", ","},
    {"rscabeceranoexiste", "La imagen de cabecera %0:s no existe."},
    {"rscabeceranopng", "La imagen de cabecera %0:s no es una imagen PNG."},
    {"rsinstalarpaquete", "¿Instalar la aplicación del paquete %0:s?"},
    {"rsentradadelpaquete", "Entrada %0:s: %1:s"},
    {"rsentradanumero", "número %0:s"},
    {"rsentradasinnombre", "la entrada no tiene nombre"},
    {"rsnombreconnul", "el nombre contiene un carácter NUL"},
    {"rsnombrenoutf8", "el nombre no es texto UTF-8 válido"},
    {"rsnombreabsoluto", "el nombre es una ruta absoluta"},
    {"rsnombreconunidad", "el nombre empieza por una unidad"},
    {"rsnombreconpuntos",
     "el nombre tiene una parte \"..\", que podría salir de la carpeta de datos"},
    {"rsnombresinpartes", "el nombre no contiene ningún nombre de archivo ni de carpeta"},
    {"rsentradaenlace", "es un enlace simbólico, y los enlaces no se instalan"},
    {"rsentradacifrada", "está cifrada, y las entradas cifradas no se pueden instalar"},
    {"rsentradacompresion",
     "está comprimida con %0:s, y solo se pueden instalar entradas sin comprimir o comprimidas con "
     "Deflate"},
    {"rsmetodo", "método %0:s"},
    {"rsdatosmaslargos", "sus datos son más largos que los %0:s que el paquete declara para ella"},
    {"rsdatosincompletos",
     "sus datos terminan tras %0:s de los %1:s que el paquete declara para ella"},
    {"rsdatossinfinal", "sus datos no se pudieron leer hasta el final"},
    {"rsdatosdanadoscrc", "sus datos están dañados (falló la comprobación CRC-32)"},
    {"rspaquetecabeceras", "el paquete está dañado (sus cabeceras no concuerdan)"},
    {"rsdatoscomprimidosdanados", "sus datos comprimidos están dañados"},
    {"rspaqueteterminaantes", "el paquete termina antes que los datos de la entrada"},
    {"rspaquetedatosfuera",
     "el paquete está dañado (los datos de la entrada no están donde dice su cabecera)"},
    {"rssinmemoria", "no hay memoria suficiente"},
    {"rsnosepuedeleerarchivo", "no se puede leer el archivo %0:s: %1:s"},
    {"rsnoeszip", "el archivo %0:s no es un archivo ZIP"},
    {"rszipinconsistente",
     "el archivo %0:s es un archivo ZIP dañado (su lista de entradas no concuerda consigo misma)"},
    {"rszipdividido",
     "el archivo %0:s es una parte de un archivo dividido en varios archivos, que no se puede "
     "instalar"},
    {"rssinmemoriaparaleer", "no hay memoria suficiente para leer el archivo %0:s"},
    {"rsentradailegible", "la entrada número %0:s del paquete no se puede leer: %1:s"},
    {"rszipcambiante",
     "el archivo %0:s es un archivo ZIP dañado (su lista de entradas no se lee igual dos veces)"},
    {"rsespacioinsuficiente",
     "el paquete necesita %0:s de espacio en disco, y el disco que contiene la carpeta de datos "
     "solo tiene %1:s libres"},
    {"rsparametronorellenable", "El parámetro %0:s no se puede rellenar: %1:s %2:s"},
    {"rsdirectivaincompleta",
     "no es una directiva completa (escriba \"%%\" para un signo de porcentaje)."},
    {"rsnoesconversiondetexto", "no es una conversión de texto; solo se puede rellenar \"s\"."},
    {"rsdirectivanovalida",
     "no es una directiva válida (escriba \"%%\" para un signo de porcentaje)."},
    {"rsnumerodemasiadogrande", "contiene un número demasiado grande para usarlo."},
    {"rsvalorsiguienteinexistente",
     "toma el valor %0:s, el siguiente al usado antes, pero solo existen los valores 0 a 4."},
    {"rsvalorinexistente", "nombra el valor %0:s, pero solo existen los valores 0 a 4."},
    {"rsnopuedeiniciar", "Valmora no puede iniciarse: %0:s"},
    {"rsnosepuedecreararchivo", "no se puede crear el archivo %0:s"},
    {"rsnosepuedeescribirarchivo", "no se puede escribir el archivo %0:s"},
    {"rscarpetaenlugardearchivo", "no se puede crear el archivo %0:s: hay una carpeta en su lugar"},
    {"rsnosepuedecrearcarpeta", "no se puede crear la carpeta %0:s"},
    {"rsnosepuedeabrircarpeta", "no se puede abrir la carpeta %0:s"},
    {"rsnosepuedeabrircarpetanueva", "no se puede abrir la carpeta %0:s recién creada"},
    {"rscarpetanuevaenlace",
     "no se puede abrir la carpeta %0:s recién creada: se ha convertido en un enlace"},
    {"rsarchivoenlugardecarpeta", "no se puede crear la carpeta %0:s: hay un archivo en su lugar"},
    {"rsenlacesincarpeta", "%0:s es un enlace que no lleva a una carpeta"},
    {"rsnombrenovalidoenwindows", "%0:s no es un nombre que Windows pueda guardar"},
    {"rsnosepuedeiniciarprograma", "No se puede iniciar %0:s: %1:s"},
    {"rsnosepuedeiniciarencarpeta", "No se puede iniciar %0:s en la carpeta %1:s: %2:s"},
    {"rscodigodesalida", "código de salida %0:s"},
    {"rsterminadaporsenal", "terminada por la señal %0:s"},
    {"rsdefinicionsinnombre", "no tiene Name en la sección [Emulator]"},
    {"rsdefinicionnombrenovalido", "su Name %0:s no puede nombrar un archivo de registro"},
    {"rsdefinicionsinprograma", "no nombra ningún programa ni núcleo de RetroArch"},
    {"rsdefinicionsinparametros", "no tiene Parameters"},
    {"rsregistrotodosderechos", "registrar para todos los usuarios requiere los derechos de root"},
    {"rscarpetasusuariodesconocidas",
     "no se conocen las carpetas del usuario: HOME no está definida"},
    {"rsnoesextension", "%0:s no es una extensión de archivo"},
    {"rsnoesnombredetipo", "%0:s no puede nombrar un tipo de archivo"},
    {"rscomandovacio", "el comando que abre los archivos %0:s está vacío"},
    {"rsprogramadelcomando",
     "no se puede ejecutar el programa %0:s del comando que abre los archivos %1:s"},
    {"rsnosepuedeleer", "no se puede leer el archivo %0:s"},
    {"rsnosepuedenleericonos", "no se pueden leer los iconos de %0:s"},
    {"rsnosepuedeescribirregistro", "no se puede escribir %0:s en el registro"},
    {"rsnosepuedeejecutarherramienta", "no se puede ejecutar %0:s"},
    {"rsherramientanoencontrada", "no se encuentra %0:s; viene con el paquete %1:s"},
    {"rsherramientafallo", "%0:s falló con %1:s"},
    {"rsparamjugar",
     "Juega el archivo con la app que lo jugó la última vez, sin ventana cuando la elección es "
     "segura."},
    {"rsjugar", "Jugar"},
    {"rsusarsiempre", "Usar siempre para %0:s"},
    {"rsolvidareleccion", "Olvidar la app elegida para este archivo"},
    {"rsarchivosrecientes", "Archivos jugados hace poco (Alt+Abajo)"},
    {"rsningunarchivoreciente", "Todavía no se ha jugado ningún archivo."},
    {"rsquitardelalista", "Quitar de la lista"},
    {"rsiniciandoapp", "Iniciando %0:s..."},
    {"rsappyaseinicia", "%0:s ya se está iniciando."},
    {"rsappporomision", "%0:s es ahora la app de %1:s."},
    {"rseleccionolvidada", "Se ha olvidado la app elegida para %0:s."},
    {"rsguardar", "Guardar"},
    {"rseditarapp", "Editar app"},
    {"rsnuevaapp", "Nueva app"},
    {"rseditarcategoria", "Editar categoría"},
    {"rsnuevacategoria", "Nueva categoría"},
    {"rselegircategoriastitulo", "Elegir categorías"},
    {"rsconfirmareliminarapp",
     "¿Eliminar la app %0:s? Se borrará su archivo %1:s; el programa sigue instalado."},
    {"rsconfirmareliminarcategoria",
     "¿Eliminar la categoría %0:s? Se borrará su archivo %1:s; las apps no cambian."},
    {"rsappsinprograma",
     "No se encuentra el programa de la aplicación %0:s: %1:s no está en la carpeta %2:s."},
    {"rsappsinprogramaenpath",
     "No se encuentra el programa de la aplicación %0:s: %1:s no está en la carpeta de "
     "aplicaciones ni en la ruta de búsqueda del sistema (PATH)."},
    {"rsappsinnucleo",
     "No se encuentra el núcleo que carga la aplicación %0:s: %1:s no está en la carpeta %2:s."},
    {"rscambiarapp", "Cambiar la aplicación..."},
    {"rssalidaenregistro", "La salida completa de la aplicación está en %0:s."},
    {"rsabrirregistro", "Abrir el registro"},
    {"rscarpetadatosnoescribible",
     "Valmora no puede escribir en su carpeta de datos %0:s: %1:s. No se guardará nada de lo que "
     "cambies, ni se buscarán emuladores. Copia Valmora a una carpeta tuya, o pide permiso de "
     "escritura en esa carpeta."},
    {"rseligeosueltaarchivo", "Elige o suelta un archivo de juego"},
    {"rsningunaappparasistema", "Aún no hay ninguna app para %0:s: elige %1:s o pulsa %2:s."},
    {"rsningunaapp", "Aún no hay ninguna app: elige %0:s o pulsa %1:s."},
    {"rsofrecerlistadiscos",
     "Este juego tiene %0:s discos. Valmora puede escribir junto a ellos la lista de discos %1:s "
     "y elegirla: el emulador cambiará de disco cuando el juego lo pida."},
    {"rsescribirlistadiscos", "Escribir la lista de discos"},
    {"rsnosepuedeescribirlistadiscos", "No se puede escribir la lista de discos %0:s: %1:s."},
    {"rsayudalistadiscos",
     "Escribir junto a los discos un archivo con sus nombres, en orden, y elegirlo para jugar"},
    {"rsnoesarchivonormal",
     "no es un archivo normal, sino una carpeta, una tubería, un dispositivo o un socket"},
    {"rsenlaceroto", "es un enlace a algo que no existe"},
    {"rsdemasiadogrande", "ocupa %0:s, demasiado para un archivo de su clase"},
    {"rsrutademasiadolarga", "su ruta es más larga de lo que admite el sistema"},
    {"rsnoestexto", "no es texto: ni UTF-8 ni UTF-16 con marca de orden de bytes"},
    {"rsnosepuedeleerporque", "no se puede leer: %0:s"},
    {"rscarpetailegible", "la carpeta no se puede leer: %0:s"},
    {"rsregistrosomitidos", "Valmora ha dejado fuera de sus listas %0:s archivos de registro:"},
    {"rsymas", "y %0:s más."},
    {"rsdetallesen", "Todos los detalles están en %0:s."},
    {"rsajustesporomision", "Valmora sigue con los ajustes por omisión: %0:s."},
    {"rsprogramaescarpeta", "%0:s es una carpeta, no un programa."},
    {"rsappprogramaescarpeta",
     "La aplicación %0:s no puede iniciarse: %1:s es una carpeta, no un programa."},
    {"rszipincompleto",
     "el archivo %0:s es un archivo ZIP dañado o incompleto: le falta el final, donde está su "
     "lista de entradas"},
    {"rsnombreregistroconnul",
     "El nombre contiene un carácter NUL, que ningún nombre de archivo puede llevar."},
    {"rsnombreregistroconunidad",
     "El nombre %0:s empieza por la unidad %1:s, y un registro se guarda siempre en su carpeta."},
    {"rscarpetadefinicionesnoexiste",
     "No se pueden buscar emuladores: falta la carpeta de sus definiciones %0:s."},
    {"rscarpetadatosenuso", "Carpeta de datos en uso: %0:s."},
}};

MessageTable::MessageTable() {
  for (size_t i = 0; i < kMessageCount; ++i) {
    m_texts[i] = kMessageDefinitions[i].default_text;
  }
}

std::string MessageTable::Format(MessageId id, std::string_view argument) const {
  return Format(id, {argument});
}

std::string MessageTable::Format(MessageId id,
                                 std::initializer_list<std::string_view> arguments) const {
  return FormatText(m_texts[id], arguments);
}

std::string FormatText(std::string_view text, std::initializer_list<std::string_view> arguments) {
  std::string formatted;
  for (size_t at = 0; at < text.size();) {
    // A placeholder is "%", one digit, ":s"; the arguments are not searched for more.
    const size_t number = at + 1 < text.size() ? static_cast<size_t>(text[at + 1] - '0') : 10;
    if (text[at] == '%' && number < arguments.size() && text.compare(at + 2, 2, ":s") == 0) {
      formatted += arguments.begin()[number];
      at += 4;
    } else {
      formatted += text[at++];
    }
  }
  return formatted;
}

bool MessageTable::TranslateFromFile(const std::string& path, std::string& diagnostic) {
  diagnostic.clear();
  if (path.empty() || !IsExistingFile(path)) {
    return false;
  }
  const FileRead file = ReadFileBytes(path, kMostTranslationBytes);
  if (!file.read) {
    diagnostic = "Cannot read the translation file \"" + path + "\": " + file.reason;
    return false;
  }
  const std::string& bytes = file.bytes;
  // Texts in another encoding would reach the windows as broken characters.
  if (!IsValidUtf8(bytes)) {
    diagnostic = "The translation file \"" + path + "\" is not UTF-8 text and is not used.";
    return false;
  }
  const PoLookup lookup = PoLookup::Parse(bytes);
  try {
    for (size_t i = 0; i < kMessageCount; ++i) {
      std::string text = lookup.Translate(FullMessageName(static_cast<MessageId>(i)),
                                          kMessageDefinitions[i].default_text);
      if (!text.empty()) {
        m_texts[i] = std::move(text);
      }
    }
  } catch (const std::exception& error) {
    diagnostic = std::string("Exception while translating: ") + error.what();
    return false;
  }
  return true;
}

std::string FullMessageName(MessageId id) {
  return "uresourcestring." + std::string(kMessageDefinitions[id].identifier);
}

}  // namespace valmora
