import { KeyboardSensor, type KeyboardSensorOptions, type SensorProps } from "@dnd-kit/core";

/** The parts of dnd-kit's keyboard sensor that handle a key and stop listening. */
interface SensorInternals {
  handleKeyDown(event: Event): void;
  detach(): void;
}

/**
 * dnd-kit's keyboard sensor, listening for keys from the moment the drag starts. The library's
 * sensor adds its key listener in a timer task, so that the key that started the drag is not
 * taken for its drop; a busy browser runs input before timers, so an arrow pressed right after
 * the start was announced could arrive before that listener and be lost. Until the library's
 * listener is in place (its timer runs before ours, both being queued with no delay), keys go
 * straight to the sensor's own handler, the starting key excepted.
 */
export class PromptKeyboardSensor {
  static activators = KeyboardSensor.activators;

  autoScrollEnabled = false;

  constructor(props: SensorProps<KeyboardSensorOptions>) {
    const sensor = new KeyboardSensor(props) as unknown as SensorInternals;
    // Input can run between the library's timer and ours, when both listeners are in place: an
    // event is handled once, whichever listener sees it first. (The library's timer reads the
    // handler when it runs, so it takes this one.)
    const handled = new WeakSet<Event>();
    const handle = sensor.handleKeyDown.bind(sensor);
    sensor.handleKeyDown = (event) => {
      if (handled.has(event)) return;
      handled.add(event);
      handle(event);
    };
    const starting = props.event;
    const document = (starting.target as Node | null)?.ownerDocument ?? window.document;
    let over = false;
    const detach = sensor.detach.bind(sensor);
    sensor.detach = () => {
      over = true;
      detach();
    };
    const early = (event: Event) => {
      if (event !== starting && !over) sensor.handleKeyDown(event);
    };
    document.addEventListener("keydown", early);
    setTimeout(() => {
      document.removeEventListener("keydown", early);
      // A drag that an early key already ended must not keep the listener added since.
      if (over) detach();
    });
  }
}
