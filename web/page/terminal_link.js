// The two ways between the programs' module and the page's terminal, with
// flow control, so that any paste behaves as it does on a terminal: the
// program takes keys only as fast as the terminal shows its answers.
//
// The module writes the renderer's bytes with write() and asks for keys with
// read(). A program answers keys with screens, so a read hands over the next
// keys only once the terminal has parsed everything written before it (its
// write callbacks have all come back), and hands over at most keys_per_turn
// bytes at a time. Between those turns the page gets the event loop back,
// for its own input, drawing and timers, however long the paste.

// Bytes of keys a program takes in one turn. Each key's answer is at most a
// screen of a few kilobytes, so one turn leaves the terminal well under its
// write buffer's limit and parses in a few of its slices.
export const keys_per_turn = 1024;

// Gives the event loop one turn: the task queue, drawing, input.
function breathe() {
  return new Promise((resolve) => {
    const channel = new MessageChannel();
    channel.port1.onmessage = () => resolve();
    channel.port2.postMessage(null);
  });
}

// What the module writes, on its way into the terminal.
export class terminal_output {
  #terminal;
  #changed;
  #pending = 0;  // writes whose callback has not come back
  #pending_bytes = 0;
  #most_pending_bytes = 0;
  #caught_up = [];

  // `changed` is called whenever the terminal has caught up with a write.
  constructor(terminal, changed) {
    this.#terminal = terminal;
    this.#changed = changed;
  }

  write(bytes) {
    ++this.#pending;
    this.#pending_bytes += bytes.length;
    this.#most_pending_bytes = Math.max(this.#most_pending_bytes, this.#pending_bytes);
    this.#terminal.write(bytes, () => {
      --this.#pending;
      this.#pending_bytes -= bytes.length;
      if (this.#pending === 0) for (const resolve of this.#caught_up.splice(0)) resolve();
      this.#changed();
    });
  }

  // Whether the terminal has parsed everything it was sent.
  get caught_up() {
    return this.#pending === 0;
  }

  // The most bytes the terminal has held unparsed at once.
  get most_pending_bytes() {
    return this.#most_pending_bytes;
  }

  // Resolves once the terminal has parsed everything it was sent so far.
  when_caught_up() {
    if (this.#pending === 0) return Promise.resolve();
    return new Promise((resolve) => this.#caught_up.push(resolve));
  }
}

// The bytes the terminal reports for keys, waiting for the program's reads.
export class key_input {
  #output;
  #changed;
  #queue = [];  // Uint8Arrays not yet handed over, the first from #offset on
  #offset = 0;
  #queued = 0;
  #ended = false;
  #arrived = null;  // wakes a read that found nothing
  #waiting = false;
  #in_a_burst = false;  // the last turn left keys behind

  // `changed` is called when the program starts waiting for a key.
  constructor(output, changed) {
    this.#output = output;
    this.#changed = changed;
  }

  // Queues what the terminal reported for one key or a paste, as UTF-8.
  push(data) {
    if (this.#ended) return;
    const bytes = new TextEncoder().encode(data);
    if (bytes.length === 0) return;
    this.#queue.push(bytes);
    this.#queued += bytes.length;
    this.#arrived?.();
  }

  // Ends the input: keys not yet taken are dropped, the program reads no key
  // any more and ends as on Q.
  end() {
    this.#ended = true;
    this.#queue = [];
    this.#queued = 0;
    this.#arrived?.();
  }

  // Whether the program waits for a key with nothing held back: no bytes
  // queued, no sequence waiting to settle.
  get waiting() {
    return this.#waiting;
  }

  // The bytes of keys not yet handed to the program.
  get queued() {
    return this.#queued;
  }

  // Up to `capacity` bytes, once there are any and the terminal shows all the
  // program wrote; after `wait_ms` (when not negative) with no key, an empty
  // array; null once the input has ended.
  async read(capacity, wait_ms) {
    if (this.#queued === 0 && !this.#ended) {
      if (!(await this.#arrival(wait_ms))) return new Uint8Array(0);
    }
    await this.#output.when_caught_up();
    if (this.#in_a_burst) await breathe();
    if (this.#ended) return null;
    const taken = this.#take(Math.min(capacity, keys_per_turn));
    this.#in_a_burst = this.#queued > 0;
    return taken;
  }

  // Resolves true when keys arrive or the input ends, false when `wait_ms`
  // (when not negative) passes first.
  #arrival(wait_ms) {
    return new Promise((resolve) => {
      let timer = 0;
      this.#arrived = () => {
        this.#arrived = null;
        this.#waiting = false;
        clearTimeout(timer);
        resolve(true);
      };
      if (wait_ms >= 0) {
        timer = setTimeout(() => {
          this.#arrived = null;
          resolve(false);
        }, wait_ms);
      } else {
        this.#waiting = true;
        this.#changed();
      }
    });
  }

  #take(count) {
    const taken = new Uint8Array(Math.min(count, this.#queued));
    let filled = 0;
    while (filled < taken.length) {
      const first = this.#queue[0];
      const part = first.subarray(this.#offset, this.#offset + taken.length - filled);
      taken.set(part, filled);
      filled += part.length;
      this.#offset += part.length;
      if (this.#offset === first.length) {
        this.#queue.shift();
        this.#offset = 0;
      }
    }
    this.#queued -= taken.length;
    return taken;
  }
}
